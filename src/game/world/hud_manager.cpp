/*
 * Keeps the list of world markers: makes one for an object, ticks it, and drops it once it is
 * flagged or a caller removes it. The Create functions and AddHUD feed the one list that Update
 * walks, and RemoveHUD is the way out for a single marker. The shared root is kept by the context
 * and not by the manager, so it is found again after the lists have been reset.
 */
#include "game/world/hud_manager.h"

#include <algorithm>
#include <memory>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "game/frame/game_context.h"
#include "game/frame/layer_tools.h"
#include "game/world/camera_manager.h"

namespace game {

HUDManager& HUDManager::Instance() {
  return GameContext::Current<HUDManager>();
}

engine::GameObject* HUDManager::GetHUDRoot() {
  auto& root = ContextValue<struct HudRootTag, engine::Handle<engine::GameObject>>();
  if (!root) {
    // Lives in the persistent boot scene so that it outlives every game scene.
    engine::Engine& e = engine::Engine::Current();
    int active = e.activeSceneId();
    // An object is made in the active scene, so scene 1 is active just for the creation and the
    // former scene is put back.
    if (e.GetScene(1)) e.SetActiveScene(1);
    engine::GameObject* go = engine::GameObject::Create("HUDRoot");
    e.SetActiveScene(active);
    go->SetLayer(LayerTools::UI());
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->sortingOrder = 0;
    root = go;
  }
  // The rig's main camera changes with every scene; the root faces the current one.
  if (auto* canvas = root->GetComponent<engine::Canvas>()) canvas->worldCamera = CameraManager::Instance().MainCamera;
  return root.Get();
}

void HUDManager::Init() {
  _hudContianers.clear();
  _removes.clear();
  _updateInterval = 0;
}

bool HUDManager::IsManaged(const HUD* hud) const {
  return std::any_of(_hudContianers.begin(), _hudContianers.end(), [hud](auto& h) { return h.get() == hud; });
}

template <class T>
std::shared_ptr<T> HUDManager::Create(engine::GameObject* go, const Callback& callback) {
  if (!go) return nullptr;
  auto hud = std::make_shared<T>();
  hud->SetOwner(go);
  // The owner is set first so that Initialize can use it. The marker joins the list only
  // afterwards, so it is not yet managed while Initialize runs.
  hud->Initialize(callback);
  _hudContianers.push_back(hud);
  return hud;
}

std::shared_ptr<HUDPlayer> HUDManager::CreatePlayerHUD(engine::GameObject* go, const Callback& callback) {
  return Create<HUDPlayer>(go, callback);
}
std::shared_ptr<HUDNpc> HUDManager::CreateNpcHUD(engine::GameObject* go, const Callback& callback) {
  return Create<HUDNpc>(go, callback);
}
std::shared_ptr<HUDCapacity> HUDManager::CreateCapacityHUD(engine::GameObject* go, const Callback& callback) {
  return Create<HUDCapacity>(go, callback);
}
std::shared_ptr<HUDWineMaking> HUDManager::CreateWineMakingHUD(engine::GameObject* go, const Callback& callback) {
  return Create<HUDWineMaking>(go, callback);
}

void HUDManager::AddHUD(engine::GameObject* go, const std::shared_ptr<HUD>& hud) {
  if (!hud || IsManaged(hud.get())) return;
  hud->SetOwner(go);
  _hudContianers.push_back(hud);
}

void HUDManager::RemoveHUD(const std::shared_ptr<HUD>& hud, bool autoShut) {
  // A marker that is not in the list is ignored, so a second removal does not run Shut again.
  if (!hud || !IsManaged(hud.get())) return;
  if (autoShut) hud->Shut();
  _hudContianers.erase(std::remove(_hudContianers.begin(), _hudContianers.end(), hud), _hudContianers.end());
}

void HUDManager::Update(float elapseSeconds, float) {
  _removes.clear();
  _updateInterval += elapseSeconds;
  // Removal flags are read on every call, updates run only when 0.1 s have gathered: with frames
  // of 0.016 s six give 0.096 and the seventh, at 0.112, is due. The count then starts from zero.
  bool due = _updateInterval >= 0.1f;
  auto markers = _hudContianers;  // a marker's update may remove markers
  for (auto& hud : markers) {
    if (hud->NeedRemove) _removes.push_back(hud);
    else if (due) hud->Update(elapseSeconds);
  }
  for (auto& hud : _removes) RemoveHUD(hud, true);
  _removes.clear();
  if (due) _updateInterval = 0;
}

void HUDManager::Shut() {
  // The list is emptied before the markers shut down, so a Shut that calls RemoveHUD finds nothing
  // managed and cannot disturb the loop.
  auto markers = std::move(_hudContianers);
  _hudContianers.clear();
  for (auto& hud : markers) hud->Shut();
  _removes.clear();
}

}  // namespace game
