/*
 * Runs a kitchen on one SuperOrder, dish after dish, until the customer's stomach count is
 * complete. Init must run before CookingAction, because it finds the juice machine transform that
 * places the drink effect. Cook, Comsume and CookEndAction work on KitChen->CurrentFoodOrdel and
 * tolerate its absence. CookEndAction closes the cycle and hands the kitchen back to its normal
 * helper.
 */
#include "engine/game_object.h"
#include "game/buildings/building_world.h"
#include "game/buildings/kitchen.h"

namespace game {

namespace {
constexpr int kBigEaterCookConst = 34;
constexpr float kBigEaterFlight = 0.6f;
constexpr float kEffectSeconds = 30;
}  // namespace

void SuperHelper::Init() {
  if (KitChen->CookType == game::CookType::Cook) {
    WorkIcon = "cook";
    ActionName = "Cooking";
    WorkAudio = 12;
  } else {
    WorkIcon = "drink";
    ActionName = "Shake";
    WorkAudio = 13;
    drinkTrans = KitChen->transform().Find("work/Machine_Juice");
  }
  _cookTimer = bworld::ConstFloat(kBigEaterCookConst, _cookTimer);
}

bool SuperHelper::CanCook(FoodOrderPtr& order) {
  order = SuperOrder;
  return order != nullptr;
}

bool SuperHelper::Cook() {
  if (!KitChen->CurrentFoodOrdel) return false;
  KitChen->CurrentFoodOrdel->FlyEnd = true;
  return true;
}

void SuperHelper::CookingAction() {
  kitchenHeplerBase::CookingAction();
  // The effect is kept from one dish to the next, so a repeated call must not start a second one
  // over it.
  if (_fireEffect) return;
  auto& w = BuildingWorld::Current();
  if (!w.showEffect) {
    LogNotBuilt("effects");
    return;
  }
  const bool cook = KitChen->CookType == game::CookType::Cook;
  engine::Transform* at = cook ? KitChen->FoodPosition.Get() : drinkTrans.Get();
  engine::Vec3 pos = at ? at->position() : KitChen->transform().position();
  _fireEffect = w.showEffect(cook ? "CookingEffect_Large" : "CookingEffect_Large2", kEffectSeconds, pos);
}

void SuperHelper::Comsume() {
  FoodOrderPtr order = KitChen->CurrentFoodOrdel;
  if (!order) return;
  SendDish(*order, KitChen->CookType == game::CookType::Cook ? 21003 : 21005, kBigEaterFlight);
}

// The dish is counted before the completion test, so the one that fills the customer ends the
// cycle at once. Without an order or a seat there is nobody to count for, and the cycle ends too.
void SuperHelper::CookEndAction() {
  FoodOrderPtr order = KitChen->CurrentFoodOrdel;
  IKitchenSeat* seat = order ? order->SitState : nullptr;
  if (seat) seat->AddStomachCompelted();
  // Sound, animation and progress run on into the next dish until the customer is done.
  if (seat && !seat->IsStomachCompelted()) return;
  ClearEffect(_fireEffect);
  KitChen->ResetNormalHelper();  // this strategy is retired, not destroyed, until the next frame
  kitchenHeplerBase::CookEndAction();
}

}  // namespace game
