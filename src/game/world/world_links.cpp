#include "game/world/world_links.h"

#include <set>

#include "engine/log.h"

namespace game {
namespace {

void NotBuilt(const char* what) {
  static std::set<std::string> told;
  if (told.insert(what).second) LOG_ERROR("world: {} not built", what);
}

WorldLinks Defaults() {
  WorldLinks w;
  w.roleOf = [](const engine::GameObject&) -> Role* { NotBuilt("character link"); return nullptr; };
  w.isPlayer = [](const Role&) { NotBuilt("character kinds"); return false; };
  w.isUncaughtThief = [](const Role&) { NotBuilt("thief"); return false; };
  w.catchThief = [](Player&, Role&) { NotBuilt("thief capture"); };
  w.spawn = [](const std::string&, bool) -> engine::GameObject* { NotBuilt("object pools"); return nullptr; };
  w.recycle = [](const std::string&, engine::GameObject*) { NotBuilt("object pools"); };
  w.setAlpha = [](engine::GameObject&, float) { NotBuilt("canvas groups"); };
  w.setFill = [](engine::GameObject&, float) { NotBuilt("image fill"); };
  w.setSprite = [](engine::GameObject&, const std::string&) { NotBuilt("sprite loading"); };
  w.setText = [](engine::GameObject&, const std::string&) { NotBuilt("text widgets"); };
  w.getLang = [](int) { NotBuilt("language texts"); return std::string(); };
  return w;
}

}  // namespace

WorldLinks& WorldLinks::Current() {
  static WorldLinks links = Defaults();
  return links;
}

void WorldLinks::Reset() { Current() = Defaults(); }

}  // namespace game
