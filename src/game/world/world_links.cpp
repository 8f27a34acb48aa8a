/*
 * Supplies the starting set of world hooks and the one set in use, kept in the current
 * GameContext. The character, thief and language hooks only log and return an empty result until
 * another part replaces them, while the pool and widget hooks already do their work.
 */
#include "game/world/world_links.h"

#include <memory>
#include <set>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/frame/game_context.h"
#include "game/frame/simple_pool.h"

namespace game {
namespace {

// ToldOnce remembers the names in the context, so a hook called every frame logs a single line for
// each name.
void NotBuilt(const char* what) {
  if (GameContext::Current<ToldOnce<struct WorldNotBuilt>>().First(what)) LOG_ERROR("world: {} not built", what);
}

WorldLinks Defaults() {
  WorldLinks w;
  w.roleOf = [](const engine::GameObject&) -> Role* { NotBuilt("character link"); return nullptr; };
  w.isPlayer = [](const Role&) { NotBuilt("character kinds"); return false; };
  w.isUncaughtThief = [](const Role&) { NotBuilt("thief"); return false; };
  w.catchThief = [](Player&, Role&) { NotBuilt("thief capture"); };
  // An unknown pool gives null, so callers must check the result.
  w.spawn = [](const std::string& pool, bool active) -> engine::GameObject* {
    SPool* p = SimplePool::Instance().GetPool(pool);
    if (!p) {
      LOG_ERROR("no object pool named \"{}\"", pool);
      return nullptr;
    }
    return p->Spawn(active);
  };
  w.recycle = [](const std::string& pool, engine::GameObject* go) {
    if (SPool* p = SimplePool::Instance().GetPool(pool)) p->Recycle(go);
    else if (go) engine::Destroy(go);  // nowhere to keep it: it must not linger in the scene
  };
  w.setAlpha = [](engine::GameObject& go, float a) {
    if (auto* g = go.GetComponent<engine::CanvasGroup>()) g->alpha = a;
  };
  w.setFill = [](engine::GameObject& go, float f) {
    if (auto* i = go.GetComponent<engine::Image>()) i->fillAmount = f;
  };
  // The image also takes the new sprite's native size, so a size set earlier is lost.
  w.setSprite = [](engine::GameObject& go, const std::string& path) {
    if (auto* i = go.GetComponent<engine::Image>()) {
      i->sprite = path;
      i->SetNativeSize();
    }
  };
  w.setText = [](engine::GameObject& go, const std::string& text) {
    if (auto* t = go.GetComponent<engine::Text>()) t->text = text;
  };
  w.getLang = [](int) { NotBuilt("language texts"); return std::string(); };
  return w;
}

}  // namespace

WorldLinks& WorldLinks::Current() {
  return GameContext::Current<WorldLinks>([] { return std::make_unique<WorldLinks>(Defaults()); });
}

// Assigns into the existing object, so references taken from Current stay valid and see the
// defaults.
void WorldLinks::Reset() { Current() = Defaults(); }

}  // namespace game
