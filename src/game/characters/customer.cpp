/*
 * Leads a guest from the hall line to a seat, through the meal and on to a register line. NewGoal
 * picks the next stop from the current goal, and CheckGoal swaps a goal whose place was lost
 * before arrival. Moods are written to EmotionModule as whole records, and the hook set by
 * ConnectCustomerEmotions turns them into bubbles. SavaSitInfo must run before Sit, because
 * ordering and the big eater's steps use the kitchen and seat it stores.
 */
#include "game/characters/customer.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "engine/transform.h"
#include "game/characters/customer_states.h"
#include "game/characters/entity_helper.h"
#include "game/characters/follow_target.h"
#include "game/characters/mover.h"
#include "game/characters/timed_effect.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/frame/transform_utility.h"
#include "game/characters/npc_tables.h"
#include "game/characters/walk_state.h"
#include "game/frame/game.h"
#include "game/frame/simple_pool.h"
#include "game/frame/tool.h"

namespace game {

namespace {
constexpr int kConstCommonProbability = 30;
constexpr int kConstStomachDishes = 33;
constexpr int kConstStomachEatTime = 35;
constexpr int kConstDeliciousFoods = 36;
constexpr int kDefaultStomachDishes = 5;
constexpr float kDefaultStomachEatTime = 3;

std::string ConstText(int id) {
  NpcWorld& w = NpcWorld::Current();
  // The world's hook, when wired, takes the place of the game's own constants.
  return w.constValue ? w.constValue(id) : Game::GetConstValue(id);
}

template <class T>
T ConstNumber(int id, T fallback) {
  auto parts = Tool::GetArray<T>(ConstText(id), '|');
  // Exactly one value is accepted: "5" gives 5, while "5|6" is logged and gives the fallback.
  if (!parts || parts->size() != 1) {
    LOG_ERROR("Const {} is missing or not a number; the customer uses {}", id, fallback);
    return fallback;
  }
  return parts->front();
}

// Equal or reversed bounds give min without a draw. Otherwise max is excluded, which the shuffle
// in CheckHasEmptyChair relies on too: "1|3" orders 1 or 2 dishes.
int Draw(int min, int max) { return min >= max ? min : engine::Random::Range(min, max); }

// Dishes to order from "min|max"; one (logged) when the row's text is broken.
int DrawDishes(const TBNpcBase* row) {
  auto parts = row ? Tool::GetArray<int>(row->ChecklistNum, '|') : std::nullopt;
  if (!parts || parts->size() != 2) {
    LOG_ERROR("NpcBase {} has no 'min|max' ChecklistNum; one dish is ordered", row ? row->Id : 0);
    return 1;
  }
  return Draw((*parts)[0], (*parts)[1]);
}

GoalPtr MakeSeatGoal(INpcDiningTable& table, int seat, int dishes) {
  auto goal = std::make_shared<Goal>();
  goal->destPoint = table.SeatPosition(seat);
  goal->BuildingObj = table.SeatObject(seat);
  goal->Num = dishes;
  goal->BuildingId = table.BuildingId();
  goal->Point = seat;
  goal->IsSitGoal = true;
  // Reserved when the goal is made and not on arrival, so the seat is claimed during the walk.
  table.ReserveSeat(seat);
  return goal;
}

bool Unlocked(int buildingId) {
  auto& hook = NpcWorld::Current().isUnlocked;
  return hook ? hook(buildingId) : true;
}
}  // namespace

Customer::Customer(int id) : Npc(id) {
  TypeId = kRoleCustomer;
  // The row may be null. The customer then gets no drawn prefab or row speed, and DrawDishes later
  // orders one dish.
  _row = NpcBaseRow(Tid);
  if (_row) {
    PrefabName = RandomCharacters(_row->Prefab);
    SetSpeed(_row->SpeedBase);
  } else {
    LOG_ERROR("no NpcBase row with id = {}", Tid);
  }
  _maxStomachCount = ConstNumber<int>(kConstStomachDishes, kDefaultStomachDishes);
  StomachEatTimer = ConstNumber<float>(kConstStomachEatTime, kDefaultStomachEatTime);
  if (auto foods = Tool::GetArray<int>(ConstText(kConstDeliciousFoods), '|'))
    _deliciousFoodList = *foods;
  else
    LOG_ERROR("Const {} lists no dishes; only the draw makes a dish delicious", kConstDeliciousFoods);
  CommonProbability = ConstNumber<int>(kConstCommonProbability, 0);
}

void Customer::PlayAction(const std::string& action, bool focus) {
  engine::Animator* anim = GetAnimator();
  if (!anim) return;
  std::string name = action == "Run" ? "Walk" : action;
  // Compares the name after the mapping, so "Run" following "Walk" does not restart the animation
  // unless focus is set.
  if (name == _currentAction && !focus) return;
  anim->Play(name, 0, 0.0f);
  _currentAction = name;
}

void Customer::OnLoadCompleted() {
  Npc::OnLoadCompleted();
  RandomTex();
}

void Customer::Destroy() {
  EmotionModule::Instance().RemoveEmotion(Sid);
  // The bubble follows this customer's root, so it is detached and returned to its pool before the
  // base class tears the character down.
  HideEmotion();
  Npc::Destroy();
}

std::optional<std::vector<std::string>> Customer::GetStateNames() {
  return std::vector<std::string>{WalkState::kName, SitState::kName, LineUpState::kName, DisapperState::kName};
}

// Gives the seat index and sets desk, or gives -1 with desk null. The first unlocked table with an
// empty, clean seat wins, so the list order decides.
int Customer::CheckHasEmptyChair(INpcDiningTable*& desk, bool needRandom) {
  desk = nullptr;
  auto& hook = NpcWorld::Current().diningTables;
  std::vector<INpcDiningTable*>* tables = hook ? hook() : nullptr;
  if (!hook) LogNotBuilt("the scene's dining tables");
  if (!tables || tables->empty()) return -1;
  if (needRandom) {
    // A shuffle of the shared list itself: later readers see the new order.
    for (int i = static_cast<int>(tables->size()) - 1; i > 0; --i)
      std::swap((*tables)[i], (*tables)[engine::Random::Range(0, i + 1)]);
  }
  for (INpcDiningTable* table : *tables) {
    if (!table || !Unlocked(table->BuildingId())) continue;
    int seat = table->GetEmptyAndCleanSit();
    if (seat >= 0) {
      desk = table;
      return seat;
    }
  }
  return -1;
}

// Chooses among three cases: a checkout goal asks for a register place again, a customer not yet
// standing in a line heads for the hall line, and one standing in it looks for a seat. Null means
// that there is no place at the moment.
GoalPtr Customer::NewGoal() {
  Goal* current = CurrentGoal();
  INpcWaitArea* line = current && current->InLineup ? current->TheWaitArea : nullptr;
  if (current && current->IsCheckout) return GetCheckOutGoal();
  if (!current || !current->InLineup) {
    auto& hall = NpcWorld::Current().hallLine;
    INpcWaitArea* h = hall ? hall() : nullptr;
    if (!h) {
      LogNotBuilt("the scene's hall line");
      return nullptr;
    }
    return MakeLineGoal(*h);
  }
  INpcDiningTable* desk = nullptr;
  int seat = CheckHasEmptyChair(desk, true);
  if (seat < 0 || !desk) return nullptr;
  GoalPtr goal = MakeSeatGoal(*desk, seat, DrawDishes(_row));
  // The seat goal keeps the line the customer came from.
  goal->TheWaitArea = line;
  return goal;
}

// Returns true only when the goal was replaced. A goal already entered is left alone.
bool Customer::CheckGoal() {
  Goal* current = CurrentGoal();
  if (!current || current->IsEnterGoal) return false;
  if (current->IsCheckout) {
    if (!GoalStateIsChanged()) return false;
    // The old goal must still be current here, because NewGoal recognises a checkout by it.
    GoalPtr next = NewGoal();
    // A full register line gives no new goal: the customer keeps walking to its place.
    if (!next) return false;
    ReplaceGoal(std::move(next));
    return true;
  }
  if (!current->IsSitGoal) {
    INpcWaitArea* line = current->TheWaitArea;
    // A full line has no other place to offer, so the customer keeps its goal.
    if ((line && line->IsAllBusy()) || !GoalStateIsChanged()) return false;
  } else if (!GoalStateIsChanged()) {
    return false;
  }
  GoalPtr old = CurrentGoalPtr();
  // Popped first so that NewGoal does not decide by the lost goal; with no other goal queued it
  // then heads for the hall line. The copy in old allows the goal to be put back.
  PopGoal();
  GoalPtr next = NewGoal();
  if (!next) {
    // No place to go instead (a full hall line): the customer holds its goal.
    Goals.push_front(std::move(old));
    return false;
  }
  PushGoal(std::move(next));
  return true;
}

// A seat goal is lost when the seat is busy. A line goal changes when the free place is no longer
// the one aimed at: a customer walking to place 3 re-plans when place 2 becomes the free one. A
// customer already standing in the line is not moved by this test.
bool Customer::GoalStateIsChanged() {
  Goal* current = CurrentGoal();
  if (!current) return false;
  if (current->IsSitGoal) {
    auto& hook = NpcWorld::Current().diningTable;
    INpcDiningTable* table = hook ? hook(current->BuildingId) : nullptr;
    return table && table->IsSeatBusy(current->Point);
  }
  if (current->InLineup) return false;
  INpcWaitArea* line = current->TheWaitArea;
  return line && line->GetFreePointIndex() != current->WaitIndex;
}

bool Customer::CurrentGoalFinished() {
  Goal* current = CurrentGoal();
  // Num is the number of dishes drawn for a seat goal.
  return current && current->CompeleteNum == current->Num;
}

bool Customer::NextGoal() {
  if (Goals.empty()) return false;
  PopGoal();
  return true;
}

// The first unlocked register decides: if it has no line or no free place, the result is null and
// later registers are not tried.
GoalPtr Customer::GetCheckOutGoal() {
  auto& hook = NpcWorld::Current().cashRegisters;
  if (!hook) {
    LogNotBuilt("the scene's cash registers");
    return nullptr;
  }
  for (INpcCashRegister* reg : hook()) {
    if (!reg || !Unlocked(reg->BuildingId())) continue;
    INpcWaitArea* line = reg->Line();
    if (!line) return nullptr;
    int index = line->GetFreePointIndex();
    if (index < 0 || index >= line->PointCount()) return nullptr;
    // Cleared only after a place was found, so a failed call leaves the flag untouched.
    IsFinishCheckout = false;
    auto goal = std::make_shared<Goal>();
    goal->BuildingId = reg->BuildingId();
    goal->TheWaitArea = line;
    goal->WaitIndex = index;
    goal->destPoint = line->PointPosition(index);
    goal->IsCheckout = true;
    return goal;
  }
  return nullptr;
}

void Customer::SavaSitInfo(INpcKitchen* kit, INpcSeat* sitPoint) {
  _kitchen = kit;
  _sitPoint = sitPoint;
}

void Customer::Sit(INpcSeat* sitPoint) {
  NpcWorld& w = NpcWorld::Current();
  auto fire = [&](int id) {
    if (w.fire) w.fire(id, *this);
    else LogNotBuilt("the customer's game events");
  };
  if (IsRichMan) fire(kShowTaxUI);
  if (IsStomach) {
    // Without a kitchen that can show the big eater's prompt, the customer falls back to a normal
    // order.
    if (_kitchen && _kitchen->CanShowStomach()) {
      fire(kShowStomachTaxUI);
      _kitchen->SetHasStomach(true);
    } else {
      ResetKitOrder();
    }
  }
  // The mood record is added here, and later steps look it up by Sid and skip their change when
  // there is none.
  EmotionModule::Instance().AddEmotion(Sid, sitPoint);
}

void Customer::ResetKitOrder() {
  if (!_kitchen) return;
  // Once the big model is in use the kitchen runs the stomach order, which a normal order must not
  // replace.
  if (_sitPoint && !_isChangeStomach) {
    _kitchen->PlaceOrder(*_sitPoint);
    _kitchen->SetHasStomach(false);
  }
}

void Customer::WriteEmotion(const EmotionInfo& info) { EmotionModule::Instance().ChangeEmotion(Sid, info); }

void Customer::StartEat(int foodId) {
  EmotionModule& moods = EmotionModule::Instance();
  if (const EmotionInfo* now = moods.GetEmotion(Sid); now && now->Emotion == ES_BORING) {
    EmotionInfo info = *now;
    // IsBored outlasts the boring mood itself: food clears the mood, but Checkout will not show a
    // happy one for this customer.
    info.IsBored = true;
    info.Emotion = ES_NONE;
    WriteEmotion(info);
  }
  bool delicious = false;
  for (int id : _deliciousFoodList) delicious = delicious || id == foodId;
  if (!delicious) delicious = engine::Random::Range(0, 100) <= CommonProbability;
  if (!delicious) return;
  // Read again, because the step above may have just changed the record.
  if (const EmotionInfo* now = moods.GetEmotion(Sid)) {
    EmotionInfo info = *now;
    info.Emotion = ES_DELICIOUS;
    WriteEmotion(info);
  }
}

void Customer::EndEat(int foodId) {
  _eatFoods.push_back(foodId);
  const EmotionInfo* now = EmotionModule::Instance().GetEmotion(Sid);
  if (!now) return;
  EmotionInfo info = *now;
  if (info.Emotion == ES_DELICIOUS) info.Emotion = ES_NONE;
  // Stamped after each dish, whether or not the mood changed.
  info.LastTime = static_cast<float>(engine::Time::time());
  WriteEmotion(info);
}

void Customer::StandUp() {
  // A customer in the big model is not marked as finished here; AddEatStomach sets Leave instead.
  if (_isChangeStomach) return;
  if (const EmotionInfo* now = EmotionModule::Instance().GetEmotion(Sid)) {
    EmotionInfo info = *now;
    info.FinishEat = true;
    WriteEmotion(info);
  }
}

void Customer::Checkout() {
  if (const EmotionInfo* now = EmotionModule::Instance().GetEmotion(Sid); now && !now->IsBored) {
    EmotionInfo info = *now;
    info.Emotion = ES_HAPPY;
    WriteEmotion(info);
  }
  _eatFoods.clear();
  for (const ItemPtr& item : _items) DestroyItem(item);
  _items.clear();
}

// Counts completed dishes apart from the eaten ones. With a limit of 5 the fifth call releases the
// kitchen's stomach flag, even if dishes are still to be eaten.
void Customer::AddStomachCompelted() {
  ++_completedCount;
  if (_completedCount == _maxStomachCount && _kitchen) _kitchen->SetHasStomach(false);
}

// Each eaten dish throws bills. With a limit of 5 the fifth also sets Leave and clears the
// speed-up effect; the equality test makes this happen once.
void Customer::AddEatStomach() {
  ++_eatStomachCount;
  CashFly();
  if (_eatStomachCount == _maxStomachCount) {
    Leave = true;
    if (AutoFollowEffect* fx = _speedUpEffect.Get()) fx->Clear();
    _speedUpEffect = nullptr;
  }
}

void Customer::ChangeStomachModel() {
  if (!Model()) return;
  // Set before the rest, because SetKitStomachModel does nothing without it. From here on StandUp
  // and ResetKitOrder return early.
  _isChangeStomach = true;
  if (Mover* mover = GetMover()) engine::Destroy(mover);
  // Without a model the seat state keeps waiting for a mover.
  if (!SwapModel("BigMan")) return;
  // Forced, since the new model has to start the animation even if the old one was already playing
  // it.
  PlayAction("SitIdle", true);
  Disappear();
  if (Mover* mover = GetMover()) mover->ResetDest();
  SetKitStomachModel();
}

void Customer::SetKitStomachModel() {
  if (!_kitchen || !_sitPoint || !_isChangeStomach) return;
  _kitchen->StartStomachOrder(*_sitPoint);
  _sitPoint->SetStomachModel();
  AutoFollowEffect* fx = EntityHelper::ShowAutoFollowEffect(EntityHelper::SpeedUp, 0, GetRoot(), nullptr);
  // Kept as resident and held in _speedUpEffect, so that AddEatStomach can end it with the last
  // dish.
  if (fx) fx->SetResident(true);
  _speedUpEffect = fx;
}

void Customer::CashFly() {
  engine::Transform* root = GetRoot();
  if (!root) return;
  auto& drop = NpcWorld::Current().dropCash;
  for (int i = 0; i < 2; ++i) {
    engine::Vec3 right = root->right();
    // Draws a direction within a half turn that begins at the root's right side. With right at (1,
    // 0, 0), an angle of 90 degrees gives (0, 0, -1).
    float angle = static_cast<float>(engine::Random::Range(0, 180)) * 3.14159265f / 180.0f;
    // Turned about the world up axis.
    engine::Vec3 dir{right.x * std::cos(angle) + right.z * std::sin(angle), 0,
                     -right.x * std::sin(angle) + right.z * std::cos(angle)};
    float len = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    // If the root's right axis points straight up or down, no horizontal part is left, and the
    // guard avoids a division by zero.
    if (len > 0) dir = {dir.x / len, 0, dir.z / len};
    // Tenths of a unit: a draw of 10 lands the bill 1.0 from the customer, falling from height 1
    // to 0.2.
    float w = static_cast<float>(engine::Random::Range(8, 15));
    engine::Vec3 p = root->position();
    engine::Vec3 from{p.x, 1, p.z};
    engine::Vec3 to{p.x + dir.x * w * 0.1f, 0.2f, p.z + dir.z * w * 0.1f};
    if (drop) drop(from, to);
    else LogNotBuilt("the big eater's bills (flights and ground cash)");
  }
}

void Customer::ShowEmotion(const EmotionInfo& info) {
  int mood = info.Emotion;
  if (mood < 0 || mood > 3) return;
  // Comes before the same-mood test, so a repeated angry report withdraws the order again although
  // the bubble stays.
  if (mood == ES_ANGRY) Angry(info);
  if (mood == _lastEmotionState) return;
  // The old bubble goes back first, while _lastEmotionState still names its pool.
  HideEmotion();
  SPool* pool = SimplePool::Instance().GetPool(kEmotionNames[mood]);
  engine::GameObject* go = pool ? pool->Spawn(true) : nullptr;
  if (!go) {
    LOG_ERROR("no mood bubble pool '{}'", kEmotionNames[mood]);
    return;
  }
  if (engine::GameObject* fxRoot = EntityHelper::GetEffectRoot()) go->transform().SetParent(&fxRoot->transform(), false);
  go->transform().SetLocalRotation(engine::Quat::Identity());
  go->transform().SetLocalScale({1, 1, 1});
  EmotionEntity* follow = go->GetComponent<EmotionEntity>();
  // A pooled bubble may still carry the component from an earlier use, so it is added only when
  // absent.
  if (!follow) follow = go->AddComponent<EmotionEntity>();
  follow->Target = GetRoot();
  _emotionGo = go;
  // Recorded only after a successful spawn, so the same mood can be tried again after a failure.
  _lastEmotionState = mood;
}

void Customer::HideEmotion() {
  engine::GameObject* go = _emotionGo.Get();
  if (!go || _lastEmotionState == -1) return;
  // Cut before recycling, so that a pooled bubble does not hold on to this customer's root.
  if (EmotionEntity* follow = go->GetComponent<EmotionEntity>()) follow->Target = nullptr;
  if (SPool* pool = SimplePool::Instance().GetPool(kEmotionNames[_lastEmotionState])) pool->Recycle(go);
  _emotionGo = nullptr;
  _lastEmotionState = -1;
}

void Customer::Angry(const EmotionInfo&) {
  IsAngry = true;
  // A customer without a seat only gets the flag, having no order to withdraw.
  if (_sitPoint) _sitPoint->RemoveMyOrder();
}

// The hook looks the customer up by Sid on each call and holds no pointer, so a mood for a
// character that is gone or is no customer is ignored.
void ConnectCustomerEmotions() {
  EmotionModule::Instance().ShowHook = [](const EmotionInfo& info) {
    auto& hook = NpcWorld::Current().getNpc;
    auto* customer = dynamic_cast<Customer*>(hook ? hook(info.Sid) : nullptr);
    if (!customer) return;
    if (info.Emotion == ES_NONE) customer->HideEmotion();
    else customer->ShowEmotion(info);
  };
}

}  // namespace game
