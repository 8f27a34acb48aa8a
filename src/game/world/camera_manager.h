#pragma once
// The scene's camera rig: binds the cameras under "AllCameras" after each load, switches between
// virtual cameras and calls the caller back once the blend is over.
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/transform.h"
#include "game/world/life_cycle.h"
#include "kit/camera/camera_brain.h"
#include "kit/camera/virtual_camera.h"

namespace engine {
class Camera;
}

namespace game {

class CameraManager : public ILifeCycle {
 public:
  static CameraManager& Instance();

  engine::Handle<engine::Camera> MainCamera;
  engine::Handle<kit::CameraBrain> Brain;
  engine::Handle<kit::VirtualCamera> NormalCamera;
  engine::Handle<kit::VirtualCamera> CutSceneCamera;
  engine::Handle<kit::VirtualCamera> FishCarCamera;
  engine::Handle<kit::VirtualCamera> BacketCamera;
  engine::Handle<kit::VirtualCamera> SunBathCamera;
  engine::Handle<kit::VirtualCamera> FireworksCamera;
  engine::Handle<kit::VirtualCamera> ShowWonderPointCamera;
  engine::Handle<kit::VirtualCamera> ShowWonderCamera;
  engine::Handle<kit::VirtualCamera> LocustareaCamera;
  std::function<void()> BlendCameraHandle;

  void Init() override;
  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Shut() override {}

  kit::VirtualCamera* GetVirtualCamera(const std::string& name) const;
  void SetNormalTarget(engine::Transform* lookAt, engine::Transform* follow);
  void SetNormalTarget(engine::Transform* target) { SetNormalTarget(target, target); }
  // Raises `virtualCamera` above the others with this blend; `callBack` runs once the blend is
  // over. A missing or disabled camera does nothing, drops the callback and answers false; the
  // caller then goes on at once instead of waiting for a blend that never comes.
  bool ActiveCamera(kit::VirtualCamera* virtualCamera, kit::BlendStyle style, std::function<void()> callBack,
                    float moveTime);

  bool AutoFollow() const { return _autoFollow; }
  void SetAutoFollow(bool value) { _autoFollow = value; }

 private:
  engine::Handle<engine::Transform> _cameraRoot;
  bool _autoFollow = false;
  bool _startBlend = false;
};

}  // namespace game
