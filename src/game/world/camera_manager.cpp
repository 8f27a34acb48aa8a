/*
 * Finds the scene's cameras by object name and turns a camera switch into a priority change with a
 * callback that waits for the blend. Init fills the handles that SetNormalTarget and the callers
 * of ActiveCamera work with, so it has to run once the scene's objects exist. ActiveCamera stores
 * the callback and raises _startBlend; Update then polls the brain and fires the callback when no
 * blend is left.
 */
#include "game/world/camera_manager.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "game/frame/game_context.h"

namespace game {

CameraManager& CameraManager::Instance() {
  return GameContext::Current<CameraManager>();
}

kit::VirtualCamera* CameraManager::GetVirtualCamera(const std::string& name) const {
  engine::Transform* root = _cameraRoot.Get();
  if (!root) return nullptr;
  engine::Transform* child = root->Find(name);
  return child ? child->gameObject().GetComponent<kit::VirtualCamera>() : nullptr;
}

void CameraManager::Init() {
  _autoFollow = false;
  _startBlend = false;
  BlendCameraHandle = nullptr;
  engine::GameObject* root = engine::GameObject::Find("AllCameras");
  // Has to be set before the GetVirtualCamera calls below, which search under it; without the root
  // they answer null and the named handles end up empty.
  _cameraRoot = root ? &root->transform() : nullptr;
  MainCamera = nullptr;
  Brain = nullptr;
  if (root) {
    if (engine::Transform* main = root->transform().Find("Main Camera")) {
      MainCamera = main->gameObject().GetComponent<engine::Camera>();
      Brain = main->gameObject().GetComponent<kit::CameraBrain>();
    }
  }
  NormalCamera = GetVirtualCamera("InGameCamera");
  CutSceneCamera = GetVirtualCamera("Cutscene");
  FishCarCamera = GetVirtualCamera("FishCarCamera");
  BacketCamera = GetVirtualCamera("BucketCamera");
  SunBathCamera = GetVirtualCamera("SunChairCamera1");
  FireworksCamera = GetVirtualCamera("FireworkCamera");
  ShowWonderPointCamera = GetVirtualCamera("WonderCamera");
  ShowWonderCamera = GetVirtualCamera("WonderUnlockCamera");
  LocustareaCamera = GetVirtualCamera("LocustareaCamera");
  if (kit::VirtualCamera* normal = NormalCamera.Get()) normal->gameObject().SetActive(true);
}

void CameraManager::SetNormalTarget(engine::Transform* lookAt, engine::Transform* follow) {
  kit::VirtualCamera* normal = NormalCamera.Get();
  if (!normal) return;
  normal->SetLookAt(lookAt);
  normal->SetFollow(follow);
}

bool CameraManager::ActiveCamera(kit::VirtualCamera* virtualCamera, kit::BlendStyle style,
                                 std::function<void()> callBack, float moveTime) {
  if (!virtualCamera || !virtualCamera->enabled() || !virtualCamera->gameObject().activeInHierarchy()) return false;
  kit::CameraBrain* brain = Brain.Get();
  if (brain) {
    // Lowered before the new camera is raised, so asking for the camera already on screen leaves
    // it at 100, not 1.
    if (kit::VirtualCamera* shown = brain->ActiveVirtualCamera()) shown->priority = 1;
    brain->defaultBlend = {style, moveTime};
  }
  virtualCamera->priority = 100;
  _startBlend = true;
  BlendCameraHandle = std::move(callBack);  // an earlier pending callback is dropped
  return true;
}

void CameraManager::Update(float, float) {
  if (_startBlend) {
    _startBlend = false;  // the brain starts its blend between this tick and the next
    return;
  }
  kit::CameraBrain* brain = Brain.Get();
  // With no brain nothing counts as blending, and the callback runs on the second Update after
  // ActiveCamera.
  bool blending = brain && brain->IsBlending();
  if (!blending && BlendCameraHandle) {
    // Moved out and cleared before the call, so a callback may itself call ActiveCamera and its
    // new callback survives.
    auto cb = std::move(BlendCameraHandle);
    BlendCameraHandle = nullptr;
    cb();
  }
}

}  // namespace game
