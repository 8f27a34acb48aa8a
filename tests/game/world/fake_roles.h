#pragma once
// Stand-in characters for world tests: the world code only passes roles around by address.
#include <map>
#include <string>

#include "engine/game_object.h"
#include "game/world/world_links.h"

namespace game::testing {

struct FakeRole {
  std::string name;
  bool player = false;
  bool thief = false;
  bool caught = false;
  game::Role* role() { return reinterpret_cast<game::Role*>(this); }
  static FakeRole& Of(game::Role& r) { return *reinterpret_cast<FakeRole*>(&r); }
};

// Links the models' objects to their fake roles through the world hooks.
struct FakeRoleLinks {
  std::map<const engine::GameObject*, FakeRole*> byModel;
  FakeRoleLinks() {
    auto& w = game::WorldLinks::Current();
    w.roleOf = [this](const engine::GameObject& go) -> game::Role* {
      auto it = byModel.find(&go);
      return it == byModel.end() ? nullptr : it->second->role();
    };
    w.isPlayer = [](const game::Role& r) { return FakeRole::Of(const_cast<game::Role&>(r)).player; };
    w.isUncaughtThief = [](const game::Role& r) {
      auto& f = FakeRole::Of(const_cast<game::Role&>(r));
      return f.thief && !f.caught;
    };
  }
};

}  // namespace game::testing
