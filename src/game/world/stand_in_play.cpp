/*
 * Plays a pad's game as a bare countdown. Awake hooks the pad found among the children, the pad's
 * action calls Begin, Update feeds frame time to Tick, and Tick calls End when the time is used
 * up. `_left` carries the whole state: zero or more is running, below zero is idle.
 */
#include "game/world/stand_in_play.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "game/progress/game_play_links.h"
#include "game/world/trriger_behaiver.h"

namespace game {

void RegisterStandInPlay() {
  engine::ComponentRegistry::Instance().Register<StandInPlay>("StandInPlay").Field("PlayId", &StandInPlay::PlayId);
}

void StandInPlay::Awake() {
  TrrigerBehaiver* pad = gameObject().GetComponentInChildren<TrrigerBehaiver>(true);
  _pad = pad;
  if (!pad) {
    LOG_ERROR("stand-in play {}: no special-play pad under \"{}\"", PlayId, gameObject().name());
    return;
  }
  // The pad's action keeps a handle, not a raw pointer, so it does nothing once this component is
  // gone.
  engine::Handle<StandInPlay> self(this);
  pad->TrrigerSuccessAction = [self] {
    if (StandInPlay* play = self.Get()) play->Begin();
  };
  if (PlayId == kStageRow) pad->TrrigerEnterAction = pad->TrrigerSuccessAction;
}

void StandInPlay::Begin() {
  auto& links = GamePlayLinks::Current();
  const TBSpecialPlay* row = links.specialPlayRow ? links.specialPlayRow(PlayId) : nullptr;
  // Without a row the duration is 0, which still counts as running, so the next Tick ends the play
  // and the pad comes back.
  _left = row ? row->Duration : 0;
  LOG_INFO("stand-in play {}: started for {} s (the play itself is not built)", PlayId, _left);
  if (TrrigerBehaiver* pad = _pad.Get()) {
    if (PlayId == kStageRow) pad->SetState(TrrigerState::TS_Work);
    pad->SetRootShow(false);
  }
}

void StandInPlay::Update() { Tick(static_cast<float>(engine::Time::deltaTime())); }

void StandInPlay::Tick(float dt) {
  if (_left < 0) return;
  _left -= dt;
  if (_left <= 0) End();
}

void StandInPlay::End() {
  _left = -1;
  LOG_INFO("stand-in play {}: ended", PlayId);
  TrrigerBehaiver* pad = _pad.Get();
  if (!pad) return;
  if (PlayId == kStageRow) {
    pad->SetRootShow(true);
    pad->SetState(TrrigerState::TS_COUNTDOWN);
  } else {
    pad->SetState(TrrigerState::TS_COUNTDOWNSHOW);
  }
}

}  // namespace game
