/*
 * Holds launched tweens and advances them once per frame hook. A tween enters through added_,
 * moves to running_ when the next pass starts, and there advances by real or scaled time.
 */
#include "kit/tween/tween_manager.h"

#include "engine/engine_slot.h"

namespace kit {

Tweens::Tweens(engine::Engine&) {}

Tweens& Tweens::Of(engine::Engine& engine) { return engine::EngineSlot<Tweens, engine::SlotHook::Late>(engine); }
Tweens& Tweens::Current() { return Of(engine::Engine::Current()); }

void Tweens::Add(std::shared_ptr<TweenCore> tween) { added_.push_back(std::move(tween)); }

int Tweens::playingCount() const {
  int n = 0;
  for (auto* list : {&running_, &added_})
    for (auto& t : *list) n += t->active && !t->nested;
  return n;
}

void Tweens::OnFrameHook(double scaledDt, double realDt) {
  for (auto& t : added_) running_.push_back(std::move(t));
  added_.clear();
  // Tweens started by callbacks during this pass wait in added_ for the next frame.
  for (size_t i = 0; i < running_.size(); ++i) {
    auto t = running_[i];
    if (t->active && !t->nested) t->Advance(t->realTime ? realDt : scaledDt);
  }
  // Erased only after the loop, so its indices stay valid; a tween nested since its launch leaves
  // here too.
  std::erase_if(running_, [](auto& t) { return !t->active || t->nested; });
}

}  // namespace kit
