#pragma once
// The brain on the main camera: shows the virtual camera of the highest priority and blends to a
// new one with its default blend. Runs in LateUpdate, after the game has moved its targets.
#include "engine/component.h"
#include "engine/object.h"
#include "kit/camera/virtual_camera.h"

namespace engine {
class Camera;
}

namespace kit {

enum class BlendStyle { Cut = 0, EaseInOut = 1, Linear = 2 };

struct CameraBlend {
  BlendStyle style = BlendStyle::EaseInOut;
  float time = 2.0f;  // seconds; 0 or a cut switches at once
};

// Blend weight (0..1) of the incoming camera at `t` of the blend's progress (0..1).
float BlendWeight(BlendStyle style, float t);

class CameraBrain : public engine::Component {
 public:
  CameraBlend defaultBlend;

  // The camera shown now (the incoming one during a blend); null when none is live.
  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  // True from the frame after the shown camera changed until its blend has ended; never for a cut.
  bool IsBlending() const { return blending_; }

  void LateUpdate() override;
  // Highest priority among the live cameras; the one switched on last wins a tie.
  static VirtualCamera* Choose();

 private:
  void Apply(const CameraPose& pose);
  engine::Handle<VirtualCamera> active_;
  engine::Handle<VirtualCamera> from_;
  CameraPose shown_;
  CameraPose fromPose_;  // last pose of the outgoing camera, kept if it goes away mid-blend
  bool blending_ = false;
  float blendTime_ = 0;
  float elapsed_ = 0;
  BlendStyle blendStyle_ = BlendStyle::Cut;
};

}  // namespace kit
