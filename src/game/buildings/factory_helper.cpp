/*
 * Runs a kitchen that cooks one dish from one item of each of its containers. CanCook picks the
 * front order once no container is empty, Cook sends the raw items to the cooking place and notes
 * them in the order's OriginalList, and Comsume recycles them and sends the dish. Cook and Comsume
 * both work on the kitchen's CurrentFoodOrdel, which must be set before them. One particular
 * kitchen also shows a hint canvas from Init until some time after its first dish.
 */
#include <charconv>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "game/buildings/building_world.h"
#include "game/buildings/kitchen.h"
#include "game/data/item_rows.h"

namespace game {

namespace {
constexpr int kCoconutKitchen = 3022018;
constexpr int kFactoryDish = 22018;
constexpr int kHintPositionConst = 27;
constexpr double kHintSeconds = 120;

engine::Vec3 HintPosition() {
  engine::Vec3 p{};
  auto& w = BuildingWorld::Current();
  std::string text;
  if (!w.constText || !w.constText(kHintPositionConst, text)) return p;
  float v[3] = {0, 0, 0};
  size_t start = 0;
  // Reads up to three numbers split by bars: "1.5|0|-3" gives (1.5, 0, -3), and "2|4" gives (2, 4,
  // 0). The bound on start ends the loop once the text is used up.
  for (int i = 0; i < 3 && start <= text.size(); ++i) {
    size_t end = text.find('|', start);
    if (end == std::string::npos) end = text.size();
    // from_chars leaves the value untouched when it finds no number, so such a part stays 0; it
    // does not skip leading spaces either.
    std::from_chars(text.data() + start, text.data() + end, v[i]);
    start = end + 1;
  }
  return {v[0], v[1], v[2]};
}
}  // namespace

void FactoryHelper::Init() {
  for (FoodPoint& p : KitChen->FoodPoints) p.IsUnlock = true;
  WorkIcon = "cook";
  ActionName = "Shake";
  WorkAudio = 31;
  ShowChikenQP();
}

bool FactoryHelper::CanCook(FoodOrderPtr& order) {
  auto& orders = KitChen->Orders();
  auto& shelves = KitChen->Containers();
  // Without containers the loop below would pass with nothing to cook, so that case is refused
  // here.
  if (orders.empty() || shelves.empty()) return false;
  for (auto& s : shelves)
    if (s->IsEmpty()) return false;
  // The order is only read and stays in the queue; the argument is written on success alone.
  order = orders.front();
  return true;
}

bool FactoryHelper::Cook() {
  FoodOrderPtr order = KitChen->CurrentFoodOrdel;
  if (!order) return false;
  for (auto& shelf : KitChen->Containers()) {
    ItemPtr top;
    if (!shelf->PreConsumeItem(top)) return false;
    shelf->ConsumeItem(top);
    order->FlyEnd = false;
    FlyToCookPlace(order, top);
    order->OriginalList.push_back(top);
  }
  return true;
}

void FactoryHelper::Comsume() {
  FoodOrderPtr order = KitChen->CurrentFoodOrdel;
  if (!order) return;
  for (const ItemPtr& raw : order->OriginalList)
    if (raw && raw->go) bworld::Recycle(raw->go->name(), raw->go.Get());
  // Emptied so that another call for the same order cannot recycle the same objects twice. The raw
  // items go even when the dish has no row and is not sent.
  order->OriginalList.clear();
  if (!bworld::ItemRow(kFactoryDish)) {
    LOG_ERROR("buildings: item {} has no ItemBase row; the factory dish is not sent", kFactoryDish);
    return;
  }
  if (order->SitState) order->SitState->SetItemFlying(true);
  SendDish(*order, kFactoryDish, 1.0f);
  order->FlyEnd = false;
}

void FactoryHelper::CookEndAction() {
  kitchenHeplerBase::CookEndAction();
  HideChikenQP();
}

void FactoryHelper::ShowChikenQP() {
  if (KitChen->BuildingId != kCoconutKitchen || _hasQP) return;
  auto& w = BuildingWorld::Current();
  if (!w.needShowCoconutChicken || !w.needShowCoconutChicken()) return;
  engine::GameObject* canvas = bworld::Spawn("CoconutChickenCanvas", true);
  if (!canvas) return;
  _hasQP = true;
  _coconutChickenContainer = canvas;
  if (w.hudRoot) canvas->transform().SetParent(w.hudRoot(), true); else LogNotBuilt("HUD root");
  canvas->transform().SetPosition(HintPosition());
  if (auto* ani = canvas->GetComponent<engine::Animator>()) ani->Play("CoconutChickenCanvas");
}

// The hint stays up for two minutes after the first dish, then never shows again.
void FactoryHelper::HideChikenQP() {
  if (!_hasQP) return;
  // Lowered at the first dish, so later dishes return above and the timer is started once for this
  // canvas.
  _hasQP = false;
  auto& w = BuildingWorld::Current();
  if (!w.addTimer) {
    LogNotBuilt("timers");
    return;
  }
  std::weak_ptr<const int> life = _life;
  w.addTimer(kHintSeconds, [this, life] {
    // The helper or the canvas may be gone when the timer fires; life is tested first because the
    // canvas handle is a member.
    if (life.expired() || !_coconutChickenContainer) return;
    auto& world = BuildingWorld::Current();
    if (world.clearNeedShowCoconutChicken) world.clearNeedShowCoconutChicken();
    bworld::Recycle("CoconutChickenCanvas", _coconutChickenContainer.Get());
    _coconutChickenContainer.Reset();
  });
}

}  // namespace game
