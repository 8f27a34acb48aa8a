/*
 * Times how long a grasshopper has been sitting at a landing point and withers the farms beside
 * it. Arrival starts the clock in Tick, leaving stops and clears it, and the ill state outlasts
 * the grasshopper until ClearGrasshopper or Reset. An unlock event applies that state to a farm
 * bought later.
 */
#include "game/activities/grasshopper_target_point.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/activities/grasshopper.h"
#include "game/buildings/farm.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/world/live_scene.h"
#include "game/world/scene.h"

namespace game {

namespace {
// A missing building, a missing root or a root without a Farm all end in null.
Farm* FarmOf(ISceneBuilding* building) {
  engine::Transform* root = building ? building->GetBuildingRoot() : nullptr;
  return root ? root->gameObject().GetComponent<Farm>() : nullptr;
}
}  // namespace

Grasshopper* GrasshopperTargetPoint::grasshopper() const { return _grasshopper.Get(); }
void GrasshopperTargetPoint::SetGrasshopper(Grasshopper* g) { _grasshopper = g; }

// Clears the state only; healing the farms is left to ClearGrasshopper.
void GrasshopperTargetPoint::Reset() {
  _ill = false;
  time = 0;
}

void GrasshopperTargetPoint::GrasshopperLeave() {
  time = 0;
  _canCetch = false;
}

void GrasshopperTargetPoint::ClearGrasshopper() {
  _ill = false;
  for (auto& f : _farms)
    if (Farm* farm = f.Get()) farm->GetHealthy();
}

// In order, up to the first id that is not a farm of the scene; tried again while none resolved.
void GrasshopperTargetPoint::ResolveFarms() {
  Scene* scene = LiveScene();
  if (!scene) return;
  for (int id : FramsID) {
    Farm* farm = FarmOf(scene->GetBuildingById(id));
    if (!farm) break;
    _farms.emplace_back(farm);
  }
}

void GrasshopperTargetPoint::Start() {
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::UnlockBuilding, this, &GrasshopperTargetPoint::OnUnlockEvent);
}

// Mirrors Start, so that the event service does not call a destroyed point.
void GrasshopperTargetPoint::OnDestroy() {
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::UnlockBuilding, this, &GrasshopperTargetPoint::OnUnlockEvent);
}

void GrasshopperTargetPoint::OnUnlockEvent(const void*, const GameEventBase& e) {
  OnUnlockBuilding(e.GetClassParam<ISceneBuilding>(0));
}

void GrasshopperTargetPoint::Update() { Tick(static_cast<float>(engine::Time::deltaTime())); }

void GrasshopperTargetPoint::Tick(float dt) {
  if (_farms.empty()) ResolveFarms();
  if (!_canCetch) return;
  time += dt;
  // With dt 0.5 the sixth tick reaches 3 and withers the farms; _ill then keeps later ticks from
  // repeating it.
  if (time < kWitherSeconds || _ill) return;
  _ill = true;
  // Farms that are inactive now are skipped, and OnUnlockBuilding withers them if they are bought
  // while the point is ill.
  for (auto& f : _farms)
    if (Farm* farm = f.Get(); farm && farm->gameObject().activeInHierarchy()) farm->Withered();
}

void GrasshopperTargetPoint::OnUnlockBuilding(ISceneBuilding* building) {
  Farm* bought = FarmOf(building);
  if (!_ill || !bought) return;
  for (auto& f : _farms)
    if (f.Get() == bought) bought->Withered();
}

}  // namespace game
