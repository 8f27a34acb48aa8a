/*
 * Gives the strategies their shared behaviour: worker actions and work sound for the cook stages,
 * and the flights of raw item and finished dish. Kitchen::Tick drives the stages, and each flight
 * reports back through its landing callback. Where there is no model to fly, the result is
 * delivered at once, so the cycle does not stall.
 */
#include "game/buildings/kitchen_helper.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/buildings/building_world.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/station_worker.h"
#include "game/data/item_rows.h"

namespace game {

namespace {
constexpr float kRawFlight = 1.0f;
}

StationWorker* kitchenHeplerBase::Worker() const { return KitChen->GetChargedManager().Worker; }

void kitchenHeplerBase::CanCookAction() {
  if (StationWorker* w = Worker()) w->PlayAction("CutIdle");
}

void kitchenHeplerBase::CookingAction() {
  KitChen->GetChargedManager().PlayWorkAudio(WorkAudio);
  if (StationWorker* w = Worker()) {
    w->PlayAction(ActionName);
    w->SetWorkIcon(WorkIcon);
  }
}

void kitchenHeplerBase::CookEndAction() {
  KitChen->GetChargedManager().StopWorkAudio();
  if (StationWorker* w = Worker()) {
    w->PlayAction("CutIdle");
    w->HideWorkProgress();
  }
}

void kitchenHeplerBase::BreakOffWork() { KitChen->GetChargedManager().StopWorkAudio(); }

// The worker's CookingSpeed is used as a duration, so a larger value means slower cooking.
float kitchenHeplerBase::GetCookTimer() {
  StationWorker* w = Worker();
  return w ? w->CookingSpeed() : 1.0f;
}

void kitchenHeplerBase::ClearEffect(engine::Handle<engine::GameObject>& effect) {
  if (!effect) return;
  auto& w = BuildingWorld::Current();
  if (w.clearEffect) w.clearEffect(effect.Get()); else LogNotBuilt("effects");
  effect.Reset();
}

// Returns the flight's number, or -1 when there is no model and the order counts as landed
// immediately.
int kitchenHeplerBase::FlyToCookPlace(const FoodOrderPtr& order, const ItemPtr& raw) {
  // Held weakly, so a flight does not keep a dropped order alive and its landing then does
  // nothing.
  std::weak_ptr<FoodOrder> weak = order;
  engine::GameObject* model = raw ? raw->go.Get() : nullptr;
  if (!model) {
    order->FlyEnd = true;
    return -1;
  }
  BuildingFlight f;
  f.trans = &model->transform();
  f.startPos = model->transform().position();
  // Without a cooking place the model stays where it is, but the order still waits out the flight
  // time.
  f.endPos = KitChen->FoodPosition ? KitChen->FoodPosition->position() : f.startPos;
  f.arc = 2;
  f.duration = kRawFlight;
  f.onLand = [weak] {
    if (auto o = weak.lock()) o->FlyEnd = true;
  };
  return bworld::Fly(std::move(f));
}

void kitchenHeplerBase::SendDish(const FoodOrder& order, int dishId, float flightSeconds) {
  IKitchenSeat* seat = order.SitState;
  const TBItemBase* row = bworld::ItemRow(dishId);
  if (!row || !seat) {
    LOG_ERROR("buildings: kitchen {} cannot send dish {} (no item row or seat)", KitChen->BuildingId, dishId);
    return;
  }
  auto dish = std::make_shared<Item>();
  dish->Prefab = row->Prefab;
  dish->ItemId = row->Id;
  dish->go = bworld::Spawn(row->Prefab, true);
  engine::Transform* eat = seat->EatTransform();
  engine::GameObject* model = dish->go.Get();
  if (!model || !eat) {
    seat->PutItem(dish);
    return;
  }
  model->transform().SetParent(eat, true);
  if (KitChen->FoodPosition) model->transform().SetPosition(KitChen->FoodPosition->position());
  BuildingFlight f;
  f.trans = &model->transform();
  f.startPos = model->transform().position();
  f.endPos = eat->position();
  f.arc = 2;
  f.duration = flightSeconds;
  // The callback keeps the dish alive, but the seat is a plain pointer and must still exist at
  // landing.
  f.onLand = [seat, dish] { seat->PutItem(dish); };
  bworld::Fly(std::move(f));
}

}  // namespace game
