/*
 * Runs the cook cycle frame by frame: Tick takes one order from the queue through start, cooking
 * and finish while a worker is charged, and the strategy behind KitchenHelper decides what each
 * stage does. Roles fill the shelves through PutItem and seats fill the queue through PlaceOrder.
 * Trigger zones turn a role's presence into putting items or charging. The stomach functions swap
 * a second strategy in and later return to normalHelper, resetting the cycle each time. Awake has
 * to build shelves and strategy first; until then Tick does no cooking.
 */
#include "game/buildings/kitchen.h"

#include <algorithm>
#include <charconv>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "game/buildings/building_codes.h"
#include "game/buildings/building_world.h"
#include "game/buildings/station_worker.h"
#include "game/data/item_rows.h"

namespace game {

namespace {
constexpr int kStomachTip = 10001;
constexpr int kGuideCookStep = 5;
// Seconds without a cookable order before the worker rests, used while the delaySleep hook is
// unset.
constexpr float kDefaultDelaySleep = 2.0f;

void PlayMarker(const engine::Handle<engine::Animator>& ani, const char* state) {
  if (ani) ani->Play(state);
}
}  // namespace

// Only content settings are copied. Strategies point at the kitchen they were made for, so the
// copy starts with no strategy, shelves, orders or subscription and gets its own in Awake.
Kitchen::Kitchen(const Kitchen& other)
    : Building(other),
      IZoneOwner(),
      ISerilizeItem(),
      // Places named by content are rebuilt from the copied slots, so no place points into the source.
      FoodPoints(other.FoodPointSlots.empty() ? other.FoodPoints : std::vector<FoodPoint>{}),
      FoodPointSlots(other.FoodPointSlots),
      WorkPosition(other.WorkPosition),
      FoodPosition(other.FoodPosition),
      CookType(other.CookType),
      Capacity(other.Capacity) {}

Kitchen::~Kitchen() = default;

void Kitchen::Update() { Tick(static_cast<float>(engine::Time::deltaTime())); }

// Handles one state per call. Charging is updated before Worker is read, so the frame uses the
// worker that charging left. Without a worker the switch is not reached, and cooking later resumes
// from the same _interval.
void Kitchen::Tick(float dt) {
  // No strategy method of this kitchen is on the stack yet, so the replaced object can be
  // destroyed here.
  _retiredHelper.reset();
  // Runs before the worker check, so a strategy's own timers advance even when nobody is charged.
  if (KitchenHelper) KitchenHelper->Update(dt);
  GetChargedManager().UpdateCharged(dt, _chargedSucced);
  StationWorker* worker = GetChargedManager().Worker;
  if (!worker || !KitchenHelper) return;
  switch (_cookState) {
    case CookState::CS_COOK_NONE: {
      FoodOrderPtr order;
      if (CanCook(order) && order) {
        _delaySleep = 0;
        CurrentFoodOrdel = order;
        // An order given through SetStomachOrder never enters the queue, so finding nothing here
        // is normal.
        auto it = std::find(_orders.begin(), _orders.end(), order);
        if (it != _orders.end()) _orders.erase(it);
        _cookState = CookState::CS_START_COOK;
        worker->SetResetEffectState(false);
        KitchenHelper->CanCookAction();
      } else {
        // Adds first, then compares: with a delay of 2.0 and frames of 0.5 the worker idles for
        // three frames and rests on the fourth.
        _delaySleep += dt;
        auto& w = BuildingWorld::Current();
        const float delay = w.delaySleep ? w.delaySleep() : kDefaultDelaySleep;
        if (_delaySleep >= delay) {
          worker->PlayAction("Rest");
          worker->SetResetEffectState(true);
        } else {
          worker->PlayAction("CutIdle");
        }
      }
      break;
    }
    case CookState::CS_START_COOK:
      // A failed Cook leaves the state alone, so the same order is tried again next frame.
      if (Cook()) {
        _interval = 0;
        _cookState = CookState::CS_COOKING;
        KitchenHelper->CookStartAction();
      }
      break;
    case CookState::CS_COOKING: {
      // No cooking time counts until the raw item has landed at the cooking place.
      if (!CurrentFoodOrdel || !CurrentFoodOrdel->FlyEnd) break;
      KitchenHelper->CookingAction();
      const float t = KitchenHelper->GetCookTimer();
      // Speed scales elapsed time: with t = 3, speed 2 and frames of 0.5, each frame adds 1.0 and
      // the third one finishes. The timer is read again each frame, so a change affects the dish
      // in progress.
      _interval += dt * KitchenHelper->GetCookSpeed();
      worker->SetWorkProgress(t > 0 ? _interval / t : 1.0f);
      if (_interval >= t) {
        auto& w = BuildingWorld::Current();
        if (w.guideStep && w.guideStep() == kGuideCookStep) bworld::Fire(kEventGuideCook, {}, this);
        // Must precede CookEndAction, because a ResetNormalHelper call from there clears
        // CurrentFoodOrdel.
        Comsume();
        // The big-eater strategy may hand the kitchen back to its own strategy here.
        KitchenHelper->CookEndAction();
        // Written last, so it also replaces the CS_COOK_NONE that ResetNormalHelper sets; the next
        // frame then clears the order and returns to idle.
        _cookState = CookState::CS_FINISH_COOK;
      }
      break;
    }
    case CookState::CS_FINISH_COOK:
      CurrentFoodOrdel = nullptr;
      _cookState = CookState::CS_COOK_NONE;
      break;
  }
}

bool Kitchen::Cook() { return CurrentFoodOrdel && KitchenHelper && KitchenHelper->Cook(); }

void Kitchen::Comsume() {
  if (KitchenHelper) KitchenHelper->Comsume();
}

bool Kitchen::CanCook(FoodOrderPtr& order) { return KitchenHelper && KitchenHelper->CanCook(order); }

// Reached through _chargedSucced, which Tick passes to UpdateCharged. Restarting the delay gives
// the worker a full wait before resting; only a player is moved to WorkPosition.
void Kitchen::OnChargedSucceeded() {
  _delaySleep = 0;
  StationWorker* worker = GetChargedManager().Worker;
  if (worker && worker->IsPlayer() && WorkPosition) {
    worker->SetForward(WorkPosition->forward());
    worker->SetPosition(WorkPosition->position());
  }
}

// --- zones ---

void Kitchen::TriggerEnter(StationWorker& role, engine::Transform& t) {
  if (t.gameObject().CompareTag("FoodArea")) {
    if (role.IsPlayer()) role.Put(*this);
  } else if (t.gameObject().CompareTag("CookArea")) {
    // The same flags make TriggerStay refuse to charge, so the tip stands in for a charge that
    // will not start.
    if (_isStomach || _hasStomach) {
      auto& w = BuildingWorld::Current();
      if (w.showTip) w.showTip(kStomachTip); else LogNotBuilt("tips");
    }
    PlayMarker(_biaoshiAni, "biaoshi_Grow");
  }
}

void Kitchen::TriggerStay(StationWorker& role, engine::Transform& t) {
  if (t.gameObject().CompareTag("FoodArea")) {
    if (role.IsPlayer()) role.Put(*this);
  } else if (t.gameObject().CompareTag("CookArea")) {
    if (_isStomach || _hasStomach) return;
    ChargedManager& cm = GetChargedManager();
    // The overload without arguments is the gate; the role is handed over only if it returns true.
    if (role.CanCharged() && cm.StartCharged()) cm.StartCharged(role);
  }
}

void Kitchen::TriggerExit(StationWorker&, engine::Transform& t) {
  if (t.gameObject().CompareTag("CookArea")) PlayMarker(_biaoshiAni, "biaoshi_Narrow");
}

// --- putting ---

bool Kitchen::PutItem(const ItemPtr& item, std::function<void()> action) {
  // On any false result neither item nor action has been passed on, so the giver still holds the
  // item.
  if (!item) return false;
  // A Cut kitchen ignores food groups: a special item goes to the first empty shelf, one model per
  // shelf.
  if (CookType == game::CookType::Cut) {
    if (!IsSpecailItem(*item)) return false;
    for (auto& c : _foodContainers) {
      if (c->IsEmpty()) {
        c->PutItem(item, std::move(action));
        return true;
      }
    }
    return false;
  }
  // Other kitchens choose by item group, so different items of one group share a shelf.
  FoodPoint* point = GetFoodPoint(item->ItemId);
  FoodContainer* container = point ? GetFoodContainer(*point) : nullptr;
  if (!container || container->IsFull() || !point->IsUnlock) return false;
  container->PutItem(item, std::move(action));
  RefreshCapacityHud(*container);
  return true;
}

FoodPoint* Kitchen::GetFoodPoint(int itemId) {
  const TBItemBase* row = bworld::ItemRow(itemId);
  if (!row) return nullptr;
  for (FoodPoint& p : FoodPoints)
    if (p.GroupId == row->ItemGroup) return &p;
  return nullptr;
}

// Compares addresses, so pass the element of FoodPoints that GetFoodPoint returns; a copy with
// equal values finds no shelf.
FoodContainer* Kitchen::GetFoodContainer(const FoodPoint& point) {
  for (auto& c : _foodContainers)
    if (&c->Point() == &point) return c.get();
  return nullptr;
}

bool Kitchen::IsEmpty() {
  return std::all_of(_foodContainers.begin(), _foodContainers.end(), [](auto& c) { return c->IsEmpty(); });
}

engine::GameObject* Kitchen::GetTakePoint() {
  return _takeTrans ? &_takeTrans->gameObject() : &gameObject();
}

bool Kitchen::IsSpecailItem(const Item& item) { return item.ItemId == kBigFishItem || item.ItemId == kWineBoxItem; }

namespace {
// A food without a counted shelf here reads as empty, so both callers return true in kitchens that
// have only plain shelves.
bool CountedShelfEmpty(const std::vector<std::unique_ptr<FoodContainer>>& shelves, int itemId) {
  for (const auto& c : shelves) {
    auto* counted = dynamic_cast<const SpecialContainer*>(c.get());
    if (counted && counted->FoodId() == itemId) return counted->IsEmpty();
  }
  return true;
}
}  // namespace

bool Kitchen::IsBigFishEmpty() const { return CountedShelfEmpty(_foodContainers, kBigFishItem); }
bool Kitchen::IsWineEmpty() const { return CountedShelfEmpty(_foodContainers, kWineBoxItem); }

// --- lacks ---

bool Kitchen::ProducersCanSupply(int foodId) const {
  const TBItemBase* row = bworld::ItemRow(foodId);
  if (!row) return false;
  int type = 0;
  const std::string& text = row->ProductFromBuilding;
  // Reads the leading number and ignores what follows, so "12,3" gives 12; text without a leading
  // number means no supply.
  if (std::from_chars(text.data(), text.data() + text.size(), type).ec != std::errc()) return false;
  auto& w = BuildingWorld::Current();
  if (!w.buildingsOfType || !w.isBuildingUnlocked) {
    LogNotBuilt("scene buildings");
    return false;
  }
  for (Building* b : w.buildingsOfType(type))
    if (b && w.isBuildingUnlocked(*b) && !b->IsEmpty()) return true;
  return false;
}

// Reports only shortages that some stocked, unlocked producer can relieve. IsFull is the absence
// of a result, so a kitchen whose missing foods nobody can supply also counts as full.
std::optional<LackItem> Kitchen::GetLackItem() {
  std::vector<LackItem> lacks;
  for (auto& c : _foodContainers) {
    if (!c->Point().IsUnlock || !ProducersCanSupply(c->Point().FoodId)) continue;
    LackItem lack = c->GetLackItem();
    lack.Container = c.get();
    lacks.push_back(lack);
  }
  // Equal lacks are chosen at random: shuffle, then the first largest wins.
  if (lacks.size() > 1) std::shuffle(lacks.begin(), lacks.end(), engine::Engine::Current().random());
  std::optional<LackItem> best;
  int most = 0;
  for (const LackItem& lack : lacks) {
    if (lack.IsLack && lack.LackNum > most) {
      most = lack.LackNum;
      best = lack;
    }
  }
  return best;
}

// With three shelves, two empty ones give 200 and three give 1300; a carry target lowers that to
// -200. The deduction is applied once, however many shelves are targeted.
int Kitchen::GetLackWeight() {
  int empty = 0;
  bool targeted = false;
  for (auto& c : _foodContainers) {
    if (c->IsEmpty()) ++empty;
    targeted = targeted || c->IsCarryTarget;
  }
  int weight = 100 * empty;
  if (empty == static_cast<int>(_foodContainers.size())) weight += 1000;
  if (targeted) weight -= 1500;
  return weight;
}

// --- orders and the big eater ---

void Kitchen::PlaceOrder(IKitchenSeat& sitState) {
  auto order = std::make_shared<FoodOrder>();
  // The seat is kept as a plain pointer, so it has to outlive the order or withdraw it with
  // RemoveOrder.
  order->SitState = &sitState;
  _orders.push_back(std::move(order));
}

void Kitchen::RemoveOrder(IKitchenSeat& sitState) {
  // Searches waiting orders only and removes the oldest for this seat; one already in
  // CurrentFoodOrdel is not touched.
  auto it = std::find_if(_orders.begin(), _orders.end(), [&](auto& o) { return o->SitState == &sitState; });
  if (it != _orders.end()) _orders.erase(it);
}

bool Kitchen::CanShowStomach() {
  StationWorker* worker = GetChargedManager().Worker;
  return worker && !worker->IsPlayer() && !_isStomach && !_hasStomach &&
         (CookType == game::CookType::Cook || CookType == game::CookType::Drink);
}

void Kitchen::SwitchHelper(std::unique_ptr<kitchenHeplerBase> helper) {
  FoodOrderPtr current = CurrentFoodOrdel;
  if (current && _cookState == CookState::CS_COOKING && current->Original) {
    // The raw model may still be in the air: its flight goes with it.
    bworld::CancelFly(current->OriginalFlight);
    if (engine::GameObject* model = current->Original->go.Get()) bworld::Recycle(model->name(), model);
    current->Original = nullptr;
  }
  // An order already taken off the queue goes back to its front, so the seat is still served.
  if (current && (_cookState == CookState::CS_COOKING || _cookState == CookState::CS_START_COOK)) {
    // A new order carries over just the seat, so the landing flag and raw item of the broken-off
    // attempt are left behind.
    auto again = std::make_shared<FoodOrder>();
    again->SitState = current->SitState;
    _orders.push_front(std::move(again));
  }
  // normalHelper keeps owning the kitchen's own strategy; only the strategy in use changes.
  helper->Init();
  // Moved out before the assignment below, which would otherwise destroy the old strategy at once,
  // possibly inside its own call.
  _retiredHelper = std::move(_stomachHelper);
  _stomachHelper = std::move(helper);
  KitchenHelper = _stomachHelper.get();
  _isStomach = true;
  _cookState = CookState::CS_COOK_NONE;
  CurrentFoodOrdel = nullptr;
}

// Needs SuperHelper in use, so switch strategies first. A second call replaces the earlier order.
void Kitchen::SetStomachOrder(IKitchenSeat& sit) {
  auto* super = dynamic_cast<SuperHelper*>(KitchenHelper);
  if (!super) {
    LOG_ERROR("buildings: kitchen {} has no big-eater strategy for a big-eater order", BuildingId);
    return;
  }
  auto order = std::make_shared<FoodOrder>();
  order->SitState = &sit;
  super->SuperOrder = std::move(order);
}

// Unlike SwitchHelper, this drops the current order without queueing it again. The strategy may be
// the caller, so it is parked until the next Tick.
void Kitchen::ResetNormalHelper() {
  CurrentFoodOrdel = nullptr;
  _cookState = CookState::CS_COOK_NONE;
  _isStomach = false;
  KitchenHelper = normalHelper.get();
  _retiredHelper = std::move(_stomachHelper);
}

}  // namespace game
