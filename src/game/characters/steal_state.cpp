/*
 * Runs the robbery on two independent clocks. OnEnter stops the thief and starts the camera tour,
 * whose callback begins the theft, while OnUpdate counts from entry and not from the camera's
 * arrival.
 */
#include "game/characters/steal_state.h"

#include "game/characters/customer_states.h"
#include "game/characters/npc_world.h"
#include "game/characters/player.h"
#include "game/characters/thielf.h"

namespace game {

void StealState::OnEnter(NpcFsm& fsm) {
  _theOwer = dynamic_cast<Thielf*>(NpcOf(fsm));
  _timer = 0;
  if (!_theOwer) return;
  _theOwer->StopMove();
  std::weak_ptr<const int> life = _theOwer->LifeToken();
  Thielf* thief = _theOwer;
  auto reached = [thief, life] {
    // The tour can end after the thief is deleted, so the token is tested before the raw pointer
    // is used.
    if (life.expired()) return;
    thief->ReadyToSteal();
    thief->PlayAction("Checkout", false);
  };
  auto& tour = NpcWorld::Current().cameraTourTo;
  if (tour) {
    tour(thief->GetRoot(), reached, kCameraHold);
  } else {
    LogNotBuilt("the camera tour");
    reached();
  }
}

void StealState::OnUpdate(NpcFsm& fsm, double elapse, double) {
  if (!_theOwer) return;
  _timer += static_cast<float>(elapse);
  if (_timer < kStealSeconds) return;
  _timer = 0;
  // Without the money no capture starts, but the thief leaves all the same.
  if (_theOwer->IsGotMoney) {
    auto& hook = CharacterWorld::Current().currentPlayer;
    if (Player* player = hook ? hook() : nullptr) player->StartCapture();
  }
  fsm.ChangeState(FindNpcState(fsm, DisapperState::kName));
}

}  // namespace game
