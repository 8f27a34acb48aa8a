/*
 * Runs the kitchen work for special stock such as big fish and wine, and watches over its supply.
 * Update starts the big-fish play after a wait and has the wine made again once it is empty. An
 * order goes through CanCook, Cook and Comsume as in SimpleHelper, but the raw item does not fly
 * to the cooking place first. Questions to the game go through BuildingWorld hooks; one that is
 * not set is logged and answered with no.
 */
#include "engine/log.h"
#include "game/buildings/building_codes.h"
#include "game/buildings/building_world.h"
#include "game/buildings/kitchen.h"
#include "game/data/item_rows.h"

namespace game {

namespace {
constexpr int kBigFishPlay = 1;
constexpr int kWinePlay = 2;
constexpr float kBigFishWait = 60.0f;

bool Ask(const std::function<bool()>& hook, const char* what) {
  if (!hook) {
    LogNotBuilt(what);
    return false;
  }
  return hook();
}

bool PlayUnlocked(int playId) {
  auto& w = BuildingWorld::Current();
  if (!w.isPlayUnlock) {
    LogNotBuilt("special-play unlocks");
    return false;
  }
  return w.isPlayUnlock(playId);
}
}  // namespace

void SpecialHelper::Init() {
  WorkIcon = "cook";
  ActionName = "Cuting";
  WorkAudio = 18;
  _bigFishTimer = 0;
}

// The big-fish wait runs on from where it stopped the next time the fish is missing.
void SpecialHelper::Update(float elapseSeconds) {
  auto& w = BuildingWorld::Current();
  // The wait runs only while the play is unlocked, the fish is missing, no car is waiting and the
  // player holds no fish.
  if (PlayUnlocked(kBigFishPlay) && KitChen->IsBigFishEmpty() && !Ask(w.bigFishCarWaiting, "big-fish car") &&
      !Ask(w.playerHoldsBigFish, "big-fish holder")) {
    _bigFishTimer += elapseSeconds;
    if (_bigFishTimer >= kBigFishWait) {
      if (w.startBigFishPlay) w.startBigFishPlay(); else LogNotBuilt("big-fish play");
      // Reset even without the hook, so its message comes once per 60 seconds of waiting rather
      // than every frame.
      _bigFishTimer = 0;
    }
  }
  if (PlayUnlocked(kWinePlay) && KitChen->IsWineEmpty() && Ask(w.wineOnTable, "wine bucket")) {
    if (w.wineRemake) w.wineRemake(); else LogNotBuilt("wine bucket");
  }
}

bool SpecialHelper::CanCook(FoodOrderPtr& order) {
  auto& orders = KitChen->Orders();
  if (orders.empty()) return false;
  // Takes the first shelf that can serve, with no turns between shelves.
  for (auto& shelf : KitChen->Containers()) {
    ItemPtr model;
    if (!shelf->PreConsumeItem(model)) continue;
    order = orders.front();
    order->Item = model;
    order->Continer = shelf.get();
    return true;
  }
  return false;
}

bool SpecialHelper::Cook() {
  FoodOrderPtr order = KitChen->CurrentFoodOrdel;
  if (!order || !order->Continer || !order->Continer->ConsumeItem(order->Item)) return false;
  order->Original = order->Item;
  // Nothing flies here, so the flag is set at once.
  order->FlyEnd = true;
  return true;
}

void SpecialHelper::CookingAction() {
  FoodOrderPtr order = KitChen->CurrentFoodOrdel;
  if (!order || !order->Continer || order->Continer->Items().empty()) return;
  // Chosen before the base call so that it runs with the action and sound of this item.
  const ItemPtr& model = order->Continer->Items().front();
  if (model && model->ItemId == kBigFishItem) {
    ActionName = "Cuting";
    WorkAudio = 18;
  } else {
    ActionName = "Checkout";
    WorkAudio = 20;
  }
  kitchenHeplerBase::CookingAction();
}

void SpecialHelper::Comsume() {
  FoodOrderPtr order = KitChen->CurrentFoodOrdel;
  if (!order || !order->Original) return;
  const TBItemBase* raw = bworld::ItemRow(order->Original->ItemId);
  if (!raw) {
    LOG_ERROR("buildings: counted item {} has no ItemBase row; no dish", order->Original->ItemId);
    return;
  }
  order->Original->Prefab = raw->Prefab;
  auto* shelf = dynamic_cast<SpecialContainer*>(order->Continer);
  if (order->Continer) order->Continer->AfterComsume(order->Original);
  order->Original = nullptr;
  // When this dish emptied the shelf, an item moves over from the first other special shelf that
  // has any: with stocks 0, 0, 2 the third shelf gives one, leaving 1, 0, 1.
  if (shelf && shelf->IsEmpty()) {
    for (auto& other : KitChen->Containers()) {
      auto* full = dynamic_cast<SpecialContainer*>(other.get());
      if (!full || full == shelf || full->IsEmpty()) continue;
      shelf->PutItem(full->TakeItem(), nullptr);
      break;
    }
  }
  // The dish is in the air: the seat must not give up on it meanwhile.
  if (order->SitState) order->SitState->SetItemFlying(true);
  SendDish(*order, raw->Output, 1.0f);
  order->FlyEnd = false;
}

}  // namespace game
