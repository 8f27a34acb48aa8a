/*
 * Drives one seat through its cycle: a customer sits, eats and leaves dirt, and a cleaner removes
 * it. SetSit and PutItem lead into the eating, SetUp frees the seat and makes it dirty, ClearDirty
 * or a finished charge names the cleaner, and EndDirty makes the seat clean again. Update times
 * the eating and the cleaning with one shared counter, _interval. In the Stomach model dishes
 * queue up and are eaten in order of arrival until the customer is full.
 */
#include "game/buildings/sit_point.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/buildings/building_world.h"
#include "game/buildings/dining_table.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/station_worker.h"
#include "game/frame/game_context.h"

namespace game {

namespace {
constexpr int kCleanWorkSound = 24;
constexpr int kCleanDoneSound = 35;
constexpr int kEventGuideEatEnd = 126;
constexpr int kEventGuideClean = 127;
constexpr int kGuideEatEndStep = 6;
constexpr int kGuideCleanStep = 7;
constexpr float kEatEffectSeconds = 30;

// Without the hook the step is 0, which matches neither guide step, so no guide event is fired.
int GuideStep() {
  auto& w = BuildingWorld::Current();
  return w.guideStep ? w.guideStep() : 0;
}
}  // namespace

SeatLinks& SeatLinks::Current() {
  return GameContext::Current<SeatLinks>();
}

// The handle captures this seat, so it is dropped before the manager is destroyed along with the
// other members.
SitPointState::~SitPointState() {
  if (chargedManager) chargedManager->ClearWorkHandle = nullptr;
}

void SitPointState::init() {
  chargedManager = std::make_unique<ChargedManager>();
  _chargedSucced = [this] { SuccessCharged(); };
  chargedManager->ClearWorkHandle = [this] { LeaveCharged(); };
  SitModel = game::SitModel::Normal;
  _stomachList.clear();
  _stomachList.reserve(10);
  _eatEffect.Reset();
  IsItemFlying = false;
}

// TheCustomer is set before Sit, so the customer finds itself on the seat; what Sit writes to
// State, IsBusy or Item is overwritten afterwards.
void SitPointState::SetSit(ISeatCustomer& customer) {
  TheCustomer = &customer;
  customer.Sit(*this);
  State = CleanState::CS_VERY_CLEAN;
  IsBusy = true;
  IsEatEnd = false;
  Item = nullptr;
}

void SitPointState::RecycleDish(const ItemPtr& dish) const {
  if (dish && dish->go) bworld::Recycle(dish->Prefab, dish->go.Get());
}

void SitPointState::PutItem(const ItemPtr& item) {
  IsItemFlying = false;
  // The customer may have left while the dish flew (angry, or sent away): the dish goes back.
  if (TheCustomer == nullptr) {
    RecycleDish(item);
    return;
  }
  // Queued dishes leave _interval alone, so one arriving in mid-meal does not restart the dish
  // being eaten.
  if (SitModel == game::SitModel::Stomach) {
    if (item) _stomachList.push_back(item);
    return;
  }
  Item = item;
  _interval = 0;
  EatState = game::EatState::ES_EAT;
  if (item) TheCustomer->StartEat(item->ItemId);
}

void SitPointState::AddStomachCompelted() {
  if (TheCustomer) TheCustomer->AddEatStomach();
}

// An empty seat counts as full: there is nobody left to feed.
bool SitPointState::IsStomachCompelted() { return TheCustomer == nullptr || TheCustomer->IsEatStomachCompelted(); }

// StandUp is called while TheCustomer is still set. Afterwards IsBusy is false and State is
// CS_DIRTY, which together make CanClear true.
void SitPointState::SetUp() {
  if (TheCustomer) TheCustomer->StandUp();
  State = CleanState::CS_DIRTY;
  if (engine::GameObject* dirt = bworld::Spawn("DirtyItem")) {
    if (Point.EatTransform) dirt->transform().SetParent(Point.EatTransform.Get(), false);
    dirt->transform().SetLocalPosition({0, 0, 0});
    dirt->transform().SetLocalScale({1, 1, 1});
    DirtyGO = engine::Handle<engine::GameObject>(dirt);
  }
  TheCustomer = nullptr;
  IsLocked = false;
  IsBusy = false;
  if (GuideStep() == kGuideEatEndStep) bworld::Fire(kEventGuideEatEnd, {}, this);
}

void SitPointState::SetDirty(engine::GameObject* dirt) {
  State = CleanState::CS_DIRTY;
  DirtyGO = engine::Handle<engine::GameObject>(dirt);
}

// Only names the cleaner; Update does the work. IsBusy makes CanClear false, so a seat being
// cleaned is not offered twice.
void SitPointState::ClearDirty(StationWorker& cleaner) {
  IsBusy = true;
  TheCleanner = &cleaner;
  _interval = 0;
}

void SitPointState::SuccessCharged() {
  IsBusy = true;
  TheCleanner = chargedManager ? chargedManager->Worker : nullptr;
  _interval = 0;
}

// Stops the cleaning but keeps State and the dirt, so a dirty seat can be cleared again; the next
// cleaner starts from zero.
void SitPointState::LeaveCharged() {
  TheCleanner = nullptr;
  IsBusy = false;
}

bool SitPointState::CheckCookingIsMine() const {
  Kitchen* k = table ? table->GetKitchen() : nullptr;
  return k != nullptr && k->CurrentFoodOrdel != nullptr && k->CurrentFoodOrdel->SitState == this;
}

void SitPointState::RemoveMyOrder() {
  if (Kitchen* k = table ? table->GetKitchen() : nullptr) k->RemoveOrder(*this);
}

// Unlike SetUp this leaves no dirt and does not call StandUp; the kitchen's order is left to
// RemoveMyOrder.
void SitPointState::ForceLeave() {
  State = CleanState::CS_VERY_CLEAN;
  IsLocked = false;
  IsBusy = false;
  TheCustomer = nullptr;
}

void SitPointState::EndDirty() {
  StationWorker* cleaner = TheCleanner;
  State = CleanState::CS_VERY_CLEAN;
  IsBusy = false;
  if (cleaner) cleaner->HideWorkProgress();
  auto& links = SeatLinks::Current();
  if (cleaner && links.isCleanner && links.isCleanner(*cleaner)) {
    if (links.cleanerGoalDone) links.cleanerGoalDone(*cleaner); else LogNotBuilt("cleaner goals");
  } else if (cleaner) {
    if (cleaner->IsPlayer()) {
      bworld::PlaySound(kCleanDoneSound);
      auto& w = BuildingWorld::Current();
      // Read here because the dirt is recycled further down.
      const engine::Vec3 at = DirtyGO ? DirtyGO->transform().position() : engine::Vec3{};
      if (w.showEffect) w.showEffect("Cleam_Effect", 0, at); else LogNotBuilt("effects");
    }
    if (chargedManager && chargedManager->Worker) chargedManager->ClearWorkStatus(*chargedManager->Worker, nullptr);
  }
  if (DirtyGO) bworld::Recycle("DirtyItem", DirtyGO.Get());
  DirtyGO.Reset();
  if (GuideStep() == kGuideCleanStep) bworld::Fire(kEventGuideClean, {}, this);
  TheCleanner = nullptr;
}

void SitPointState::Update(float dt) {
  // Comes first, so a charge that completes now can start the cleaning in this same frame.
  if (chargedManager) chargedManager->UpdateCharged(dt, _chargedSucced);
  auto& links = SeatLinks::Current();

  if (EatState == game::EatState::ES_EAT && TheCustomer != nullptr) {
    _interval += dt;
    TheCustomer->PlayAction("Eating");
    const float eatTime = TheCustomer->IsStomach() ? TheCustomer->StomachEatTimer()
                                                   : (links.eatSpeed ? links.eatSpeed() : 2.0f);
    if (_interval >= eatTime) {
      _interval = 0;
      if (!Item) return;
      // Set before the customer is told, so eating stops until PutItem starts it for the next
      // dish.
      EatState = game::EatState::ES_NONE;
      ISeatCustomer* customer = TheCustomer;
      customer->EndEat(Item->ItemId);
      RecycleDish(Item);
      Item = nullptr;
      customer->PlayAction("SitIdle");
      customer->AddGoalCompeleteNum();
      // An unfinished goal means another dish: the customer keeps the seat and orders again.
      if (customer->CurrentGoalFinished()) {
        SetUp();
      } else if (Kitchen* k = table ? table->GetKitchen() : nullptr) {
        k->PlaceOrder(*this);
      } else {
        LOG_ERROR("dining table {}: no kitchen {} for the next order", table ? table->BuildingId : 0,
                  table ? table->KitchenId : 0);
      }
    }
  }

  if (State == CleanState::CS_DIRTY && TheCleanner != nullptr) {
    _interval += dt;
    StationWorker& cleaner = *TheCleanner;
    cleaner.PlayAction("Clean");
    if (links.faceToward && DirtyGO) links.faceToward(cleaner, DirtyGO->transform().position());
    // A duration in seconds despite its name: at 4, progress is 0.25 after one second and the dirt
    // goes after four.
    float speed = links.cleanSpeed ? links.cleanSpeed(cleaner) : 0;
    if (!links.cleanSpeed) LogNotBuilt("cleaner levels");
    if (speed <= 0) speed = 1;  // a level row without a cleaning time: one second
    cleaner.SetWorkIcon("cleanner");
    cleaner.SetWorkProgress(_interval / speed);
    if (cleaner.IsPlayer() && chargedManager) chargedManager->PlayWorkAudio(kCleanWorkSound);
    if (_interval >= speed) EndDirty();
  }

  if (SitModel == game::SitModel::Stomach && TheCustomer != nullptr && !_stomachList.empty()) {
    auto& w = BuildingWorld::Current();
    // While the handle holds an effect, later frames start no other.
    if (!_eatEffect && w.showEffect) {
      const engine::Vec3 at = Point.EatTransform ? Point.EatTransform->position() : engine::Vec3{};
      _eatEffect = engine::Handle<engine::GameObject>(w.showEffect("EatingEffect", kEatEffectSeconds, at));
    }
    _interval += dt;
    TheCustomer->PlayAction("Eating02");
    if (_interval >= TheCustomer->StomachEatTimer()) {
      _interval = 0;
      ItemPtr dish = _stomachList.front();
      _stomachList.erase(_stomachList.begin());
      RecycleDish(dish);
      TheCustomer->AddEatStomach();
      if (TheCustomer->IsEatStomachCompelted()) {
        SitModel = game::SitModel::Normal;
        // SetUp clears TheCustomer, so nothing after it may use the customer.
        SetUp();
        if (_eatEffect && w.clearEffect) w.clearEffect(_eatEffect.Get());
        _eatEffect.Reset();
      }
    }
  }
}

}  // namespace game
