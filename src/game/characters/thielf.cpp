/*
 * Carries a theft from the disguise to one of two endings. ReadyToSteal swaps the look and then
 * asks the register for its money. After that BeCatch leads through the spin to AfterSpin, which
 * throws the bills, pays and has the thief removed, or FinishSteal records the loss and announces
 * the escape. IsBeCatched shuts out the escape once a catch has begun, and _paid keeps the payment
 * single. Delayed callbacks hold a life token because the thief can be deleted before they run.
 */
#include "game/characters/thielf.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/animator.h"
#include "engine/transform.h"
#include "framework/event/event_component.h"
#include "game/characters/customer_states.h"
#include "game/characters/entity_helper.h"
#include "game/characters/follow_target.h"
#include "game/characters/mover.h"
#include "game/characters/npc_tables.h"
#include "game/characters/npc_world.h"
#include "game/characters/player.h"
#include "game/characters/steal_state.h"
#include "game/characters/walk_state.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/timer_manager.h"
#include "game/frame/transform_utility.h"
#include "game/progress/cost_type.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "kit/tween/tweens.h"

namespace game {

namespace {
constexpr const char* kCashPool = "Cash";
constexpr const char* kSwitchEffect = "ThielfSwithMode";
constexpr float kBillStep = 0.15f;

Player* ScenePlayer() {
  auto& hook = CharacterWorld::Current().currentPlayer;
  return hook ? hook() : nullptr;
}

bool SpecialPlayRunning() {
  auto& hook = CharacterWorld::Current().specialPlayRunning;
  return hook && hook();
}

engine::Vec3 TurnedAboutUp(engine::Vec3 v, float degrees) {
  return engine::Quat::AngleAxis(degrees, engine::Vec3::Up()) * v;
}
}  // namespace

Thielf::Thielf(int id, int fakeId) : Npc(id) {
  // Two tables are read: id gives the thief's own look, held back in _realPrefab until SwitchMode,
  // and fakeId gives the disguise, which is loaded first because it goes into PrefabName.
  _row = StaffRow(Tid);
  if (_row) _realPrefab = _row->BaseOutFit;
  else LOG_ERROR("no CharacterBase row with id = {} for the thief", Tid);
  if (const TBNpcBase* disguise = NpcBaseRow(fakeId)) PrefabName = RandomCharacters(disguise->Prefab);
  else LOG_ERROR("no NpcBase row with id = {} for the thief's disguise", fakeId);
}

// Covers a thief deleted without Destroy; after Destroy the list is already empty, so no bill is
// recycled twice.
Thielf::~Thielf() { ReturnBills(); }

void Thielf::PlayAction(const std::string& action, bool focus) {
  engine::Animator* anim = _animator.Get();
  if (!anim) return;
  std::string name = action;
  // With bills on the arms "Idle" becomes "HugIdle". The repeat test below compares the changed
  // name, so asking for "Idle" again after the hug begins still switches the animation.
  if (_isHug && (action == "Idle" || action == "Run" || action == "Walk")) name = "Hug" + action;
  if (name == _currentAction && !focus) return;
  anim->Play(name, 0, 0.0f);
  _currentAction = name;
}

std::optional<std::vector<std::string>> Thielf::GetStateNames() {
  return std::vector<std::string>{WalkState::kName, StealState::kName, DisapperState::kName};
}

bool Thielf::CheckStealChance() const {
  auto& hasCash = NpcWorld::Current().registerHasCash;
  if (!hasCash) {
    LogNotBuilt("the thief's register");
    return false;
  }
  if (!hasCash(TargetBuilding) || SpecialPlayRunning()) return false;
  Player* player = ScenePlayer();
  return !(player && player->InTrade);
}

void Thielf::ReadyToSteal() {
  std::weak_ptr<const int> life = LifeToken();
  EntityHelper::ShowSimpleEffect(kSwitchEffect, 0, [this, life](engine::GameObject* fx) {
    if (life.expired() || !Model()) return;
    fx->transform().SetPosition(Model()->transform().position() + engine::Vec3{0, 1, 0});
    fx->transform().SetLocalScale({1, 1, 1});
  });
  TimerManager::Instance().AddTimer(0, 1, kSwitchDelay, [this, life] {
    if (life.expired()) return;
    // The swap goes first because it renews the attach point: what is switched on or attached
    // afterwards then belongs to the new model.
    SwitchMode();
    SetActiveAttach(true);
    auto& steal = NpcWorld::Current().stealMoney;
    if (steal) steal(TargetBuilding, *this);
    else LogNotBuilt("the thief's register");
  });
}

void Thielf::SwitchMode() {
  // Must precede the swap, after which GetMover no longer reaches the disguise's mover and its old
  // destination would stay set in the pool.
  if (Mover* mover = GetMover()) {
    mover->StopMove();
    mover->ResetDest();
  }
  // The disguise's mover stays with the pooled disguise; the own look brings its own.
  if (!SwapModel(_realPrefab)) return;
  for (const ItemPtr& item : _items) {
    engine::GameObject* go = item->go.Get();
    if (!go || !_itemAttach) continue;
    go->transform().SetParent(_itemAttach.Get(), true);
    go->transform().SetLocalRotation(engine::Quat::Identity());
  }
  // The new animator has played nothing yet, while _currentAction already holds this name; without
  // the forced replay PlayAction would return early. A stored "HugIdle" is not prefixed a second
  // time.
  PlayAction(_currentAction, true);
  if (Mover* mover = GetMover())
    if (engine::NavMeshAgent* nav = mover->agent.Get()) nav->SetEnabled(true);
}

void Thielf::ShowMoney() {
  engine::Transform* attach = GetAttachPoint();
  for (int i = 0; i < kStackedBills; ++i) {
    engine::GameObject* bill = SpawnFromPool(kCashPool, true);
    if (!bill) break;
    if (attach) bill->transform().SetParent(attach, false);
    // Bills stack upwards in steps of 0.15: the first lies at 0, the fifteenth at 14 * 0.15 = 2.1.
    // A failed spawn just leaves the stack shorter.
    bill->transform().SetLocalPosition({0, kBillStep * static_cast<float>(i), 0});
    bill->transform().SetLocalRotation(engine::Quat::Identity());
    _moneys.emplace_back(bill);
  }
  // Only the flag changes here; the hug pose shows from the next PlayAction.
  _isHug = true;
}

void Thielf::BeCatch() {
  // Set before any delay, so a FinishSteal arriving during the spin does nothing.
  IsBeCatched = true;
  if (Mover* mover = GetMover()) mover->StopMove();
  PlayAction("Idle", false);
  std::weak_ptr<const int> life = LifeToken();
  TimerManager::Instance().AddTimer(0, 1, kSpinDelay, [this, life] {
    if (life.expired()) return;
    SetActiveAttach(false);
    engine::Transform* root = GetRoot();
    if (!root) {
      // With no root there is nothing to turn, but the payment and removal must still happen.
      AfterSpin();
      return;
    }
    engine::Vec3 euler = root->rotation().EulerAngles();
    // Adding 360 to y ends the turn at the starting heading. The tween is kept so that Destroy can
    // stop it.
    _spin = kit::Rotate(*root, euler + engine::Vec3{0, 360, 0}, kSpinSeconds, kit::RotateMode::FastBeyond360)
                .SetEase(kit::Ease::Linear)
                .SetTarget(Model())
                .OnComplete([this, life] {
                  if (!life.expired()) AfterSpin();
                });
  });
  // Only the player is touched here: the thief is long gone by then.
  TimerManager::Instance().AddTimer(0, 1, kReleasePlayer, [this, life] {
    // The spin is over after about 0.5 + 0.3 = 0.8 seconds, well before this timer's 3. The player
    // is looked up afresh through a free function, which needs no live thief.
    if (Player* player = ScenePlayer()) {
      player->SetCatching(false);
      player->EndCatch();
      player->EndCapture();
    }
    if (!life.expired()) _isHug = false;
  });
}

void Thielf::AfterSpin() {
  // The bills leave the member list before they fly; otherwise ReturnBills, run when the thief is
  // removed, would recycle them in mid-air.
  std::vector<engine::Handle<engine::GameObject>> bills = std::move(_moneys);
  _moneys.clear();
  for (size_t i = 0; i < bills.size(); ++i)
    if (engine::GameObject* bill = bills[i].Get()) CashFly(*bill, static_cast<int>(i));
  // Paid before the removal, since no member may be touched once the thief is deleted. The
  // PayCatch in Destroy then finds _paid set.
  PayCatch();
  auto& remove = NpcWorld::Current().removeThief;
  if (remove) remove(*this);  // deletes this thief
  else LogNotBuilt("the scene's thief");
}

void Thielf::CashFly(engine::GameObject& bill, int index) {
  engine::Transform* root = GetRoot();
  // Moved off the thief's model with the world position kept, so the flight does not depend on the
  // model.
  bill.transform().SetParent(Parent.Get(), true);
  engine::Vec3 origin = root ? root->position() : bill.transform().position();
  engine::Vec3 forward = root ? root->forward() : engine::Vec3::Forward();
  engine::Vec3 dir = TurnedAboutUp(forward, static_cast<float>(engine::Random::Range(0, 360)));
  // The upper bound is exclusive, so r is 1 or 2. From origin (5, 0, 5) with direction (0, 0, 1)
  // and r = 2 the bill lands at (5, 0.5, 7).
  float r = static_cast<float>(engine::Random::Range(1, 3));
  engine::Vec3 land{origin.x + dir.x * r, 0.5f, origin.z + dir.z * r};
  engine::Vec3 from = bill.transform().position();
  // The halfway point is raised by 2 to make an arc: from height 1.5 down to 0.5 the middle is 1 +
  // 2 = 3.
  engine::Vec3 mid = from + (land - from) * 0.5f + engine::Vec3{0, 2, 0};
  Player* player = ScenePlayer();
  engine::Handle<engine::Transform> target(player ? player->GetAttachPoint() : nullptr);
  engine::Handle<engine::GameObject> handle(&bill);
  // Later bills follow more slowly, 0.2 seconds for index 0 and 0.48 for index 14, so they reach
  // the player one after another.
  float follow = 0.2f + static_cast<float>(index) * 0.02f;
  kit::Path(bill.transform(), {mid, land}, kSpinSeconds)
      .SetEase(kit::Ease::Linear)
      .SetTarget(&bill)
      .OnComplete([handle, target, follow] {
        engine::GameObject* go = handle.Get();
        if (!go) return;
        // A pooled bill may still carry the component from an earlier flight, so it is reused
        // before one is added.
        auto* f = go->GetComponent<FollowTarget>();
        if (!f) f = go->AddComponent<FollowTarget>();
        f->Target = target;
        f->Duration = follow;
        f->Begin();
      });
}

void Thielf::PayCatch() {
  if (!IsBeCatched || _paid) return;
  _paid = true;
  if (Money > 0) Global::Instance().AddCash(Money, CostType::CT_CAPTURESHIELF);
}

void Thielf::FinishSteal() {
  if (IsBeCatched) return;
  ReturnBills();
  Global::Instance().ThielfStealMoney = Money;
  GamePlayManager::Instance().InvestState = InvestagationState::IS_START;
  _isHug = false;
  if (Player* player = ScenePlayer()) {
    player->EndCatch();
    player->EndCapture();
  }
  // Fired last, so listeners find the stolen sum, the investigation state and the player already
  // updated.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::StealSucced, this);
}

void Thielf::ReturnBills() {
  for (auto& h : _moneys) RecycleToPool(kCashPool, h.Get());
  _moneys.clear();
}

void Thielf::Destroy() {
  _spin.Kill();
  // A catch whose spin never ended still pays; the bills on the arms go back to their pool.
  PayCatch();
  ReturnBills();
  RegisterView.reset();
  Npc::Destroy();
}

}  // namespace game
