#include "game/frame/game_context.h"

#include "engine/log.h"

namespace game {

namespace {
// Which context answers; it points at state, it holds none.
GameContext* g_live = nullptr;
}  // namespace

GameContext::GameContext() : previous_(g_live) { g_live = this; }

GameContext::GameContext(Spare) : spare_(true) {}

GameContext::~GameContext() {
  // Our own state answers while it goes, whichever context is live.
  GameContext* live = g_live;
  g_live = this;
  while (!owned_.empty()) {
    std::pair<std::type_index, std::shared_ptr<void>> last = std::move(owned_.back());
    owned_.pop_back();
    index_.erase(last.first);
    last.second.reset();
  }
  g_live = live;
  if (spare_) return;
  if (g_live == this) {
    g_live = previous_;
    return;
  }
  for (GameContext* c = g_live; c; c = c->previous_) {
    if (c->previous_ == this) {
      c->previous_ = previous_;
      break;
    }
  }
}

GameContext* GameContext::Live() { return g_live; }

GameContext& GameContext::Answering(const char* typeName) {
  if (g_live) return *g_live;
  // Asked with no game running (a stray call at shut-down, a test without a context): the spare
  // answers so nothing crashes, and each kind of state is named once in the log.
  static GameContext spare{Spare{}};
  if (spare.toldMissing_.insert(typeName).second)
    LOG_ERROR("no running game: {} was asked for outside any game's context", typeName);
  return spare;
}

void GameContext::DropKey(std::type_index key) {
  for (size_t i = owned_.size(); i-- > 0;) {
    if (owned_[i].first != key) continue;
    std::shared_ptr<void> gone = std::move(owned_[i].second);
    owned_.erase(owned_.begin() + static_cast<std::ptrdiff_t>(i));
    index_.erase(key);
    gone.reset();
    return;
  }
}

}  // namespace game
