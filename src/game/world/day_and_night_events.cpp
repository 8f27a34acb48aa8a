/*
 * Turns one event parameter into a live transform by trying each stored form in turn, and gives
 * null when no form fits.
 */
#include "game/world/day_and_night_events.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "game/world/scene_building.h"

namespace game {

namespace {
template <class T>
T* As(const std::any& a) {
  // std::any_cast matches the exact stored type only, so a pointer to a derived component is not
  // found as an engine::Component pointer and must be sent as the base.
  if (T* const* p = std::any_cast<T*>(&a)) return *p;
  if (const auto* h = std::any_cast<engine::Handle<T>>(&a)) return h->Get();
  return nullptr;
}
}  // namespace

engine::Transform* TransformParam(const GameEventBase& e, int index) {
  const auto& data = e.UserData();
  if (!data || index < 0 || static_cast<size_t>(index) >= data->size()) return nullptr;
  const std::any& a = (*data)[index];
  if (auto* t = As<engine::Transform>(a)) return t->IsAlive() ? t : nullptr;
  if (auto* go = As<engine::GameObject>(a)) return go->IsAlive() ? &go->transform() : nullptr;
  if (auto* c = As<engine::Component>(a)) return c->IsAlive() ? &c->transform() : nullptr;
  // The live scene announces an unlocked building as the building itself.
  if (const auto* b = std::any_cast<ISceneBuilding*>(&a)) return *b ? (*b)->GetBuildingRoot() : nullptr;
  return nullptr;
}

}  // namespace game
