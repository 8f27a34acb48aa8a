/*
 * Runs the work of a kitchen that turns one raw item into one dish, for both cooking and drinks.
 * CanCook pairs the first waiting order with a shelf, Cook takes the item off that shelf, and
 * Comsume trades it for the dish and sends it to the seat. The order carries the state between
 * these steps: Cook and Comsume work on the kitchen's CurrentFoodOrdel and do nothing without it.
 */
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "game/buildings/building_world.h"
#include "game/buildings/kitchen.h"
#include "game/data/item_rows.h"

namespace game {

void SimpleHelper::Init() {
  if (KitChen->CookType == game::CookType::Drink) {
    WorkIcon = "drink";
    ActionName = "Shake";
    WorkAudio = 13;
    if (engine::Transform* machine = KitChen->transform().Find("work/Machine_Juice"))
      _drinkAnimator = machine->gameObject().GetComponent<engine::Animator>();
  } else {
    WorkIcon = "cook";
    ActionName = "Cooking";
    WorkAudio = 12;
  }
}

// Shelves take turns: the visit starts after the shelf that served last.
bool SimpleHelper::CanCook(FoodOrderPtr& order) {
  auto& orders = KitChen->Orders();
  auto& shelves = KitChen->Containers();
  if (orders.empty() || shelves.empty()) return false;
  const int n = static_cast<int>(shelves.size());
  for (int k = 0; k < n; ++k) {
    // With 3 shelves and _cookIndex 1 the visit goes 2, 0, 1, so the shelf that served last is
    // tried last.
    const int i = (_cookIndex + 1 + k) % n;
    ItemPtr top;
    if (!shelves[static_cast<size_t>(i)]->PreConsumeItem(top)) continue;
    _cookIndex = i;
    order = orders.front();
    order->Item = top;
    order->Continer = shelves[static_cast<size_t>(i)].get();
    return true;
  }
  return false;
}

bool SimpleHelper::Cook() {
  FoodOrderPtr order = KitChen->CurrentFoodOrdel;
  FoodContainer* shelf = order ? order->Continer : nullptr;
  if (!shelf) return false;
  ItemPtr top = shelf->GetLastItem();
  // The shelf's last item may have changed since CanCook, so the order follows what is there now.
  if (top != order->Item) order->Item = top;
  if (!top || !shelf->ConsumeItem(top)) return false;
  order->Original = top;
  order->OriginalFlight = FlyToCookPlace(order, top);
  KitChen->RefreshCapacityHud(*shelf);
  return true;
}

// Needs the Original that a successful Cook leaves and clears it, so a second call sends no second
// dish.
void SimpleHelper::Comsume() {
  FoodOrderPtr order = KitChen->CurrentFoodOrdel;
  if (!order || !order->Original) return;
  const TBItemBase* raw = bworld::ItemRow(order->Original->ItemId);
  if (!raw) {
    LOG_ERROR("buildings: raw item {} has no ItemBase row; no dish", order->Original->ItemId);
    return;
  }
  order->Original->Prefab = raw->Prefab;
  if (order->Continer) order->Continer->AfterComsume(order->Original);
  order->Original = nullptr;
  // Raised before the send because the seat's PutItem lowers it; raised afterwards, it could stay
  // up once the dish has landed.
  if (order->SitState) order->SitState->SetItemFlying(true);
  SendDish(*order, raw->Output, 1.0f);
  order->FlyEnd = false;
}

void SimpleHelper::CookStartAction() {
  kitchenHeplerBase::CookStartAction();
  if (_drinkAnimator) _drinkAnimator->Play("Product");
}

void SimpleHelper::CookingAction() {
  kitchenHeplerBase::CookingAction();
  // While the handle holds a fire, further calls start no second one.
  if (KitChen->CookType != game::CookType::Cook || _fireEffect) return;
  auto& w = BuildingWorld::Current();
  if (!w.showEffect) {
    LogNotBuilt("effects");
    return;
  }
  engine::Vec3 at = KitChen->FoodPosition ? KitChen->FoodPosition->position() : KitChen->transform().position();
  _fireEffect = w.showEffect("CookingEffect", 0, at);  // 0: the effect's own length
}

// Shared by the normal end and by a break-off, so both put out the fire.
void SimpleHelper::StopLooks() {
  ClearEffect(_fireEffect);
  if (_drinkAnimator) _drinkAnimator->Play("nomal");
}

void SimpleHelper::CookEndAction() {
  kitchenHeplerBase::CookEndAction();
  StopLooks();
}

void SimpleHelper::BreakOffWork() {
  kitchenHeplerBase::BreakOffWork();
  StopLooks();
}

}  // namespace game
