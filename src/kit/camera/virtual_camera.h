#pragma once
// A virtual camera: a pose and a lens the brain on the main camera can show. The camera with the
// highest priority among the enabled, active ones is the one shown.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace kit {

struct CameraPose {
  engine::Vec3 position;
  engine::Quat rotation;
  float fieldOfView = 60.0f;
};

class VirtualCamera : public engine::Component {
 public:
  int priority = 10;
  float fieldOfView = 60.0f;  // vertical, degrees
  engine::Handle<engine::Transform> lookAt;
  engine::Handle<engine::Transform> follow;

  // Follow keeps the camera's offset from the target as it stands when the target is set.
  void SetFollow(engine::Transform* target);
  void SetLookAt(engine::Transform* target) { lookAt = target; }
  engine::Vec3 followOffset() const { return followOffset_; }

  // Moves the camera after its targets and returns its pose; run by the brain every LateUpdate.
  CameraPose UpdateState();

  // Live (enabled and active) virtual cameras, in the order they were switched on.
  static const std::vector<VirtualCamera*>& Live();
  uint64_t liveSeq() const { return liveSeq_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BindFollowOffset();
  engine::Transform* boundFollow_ = nullptr;
  engine::Handle<engine::Transform> boundHandle_;
  engine::Vec3 followOffset_{};
  uint64_t liveSeq_ = 0;
};

}  // namespace kit
