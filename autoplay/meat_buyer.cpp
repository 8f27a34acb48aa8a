/*
 * Matches the meat that unlocked kitchen shelves lack with the active stalls selling it, then
 * works the stall's form until the shortfall is bought. ReadMeatStalls must run first: it fills
 * the view's meatWants, which MeatPads and MeatBuyer::Frame both read. In a want, lack minus
 * carried is what is still to buy. Frame makes at most one tap per call and finds the form anew
 * each time, keeping only its timing and counts between calls.
 */
#include "autoplay/meat_buyer.h"

#include <algorithm>

#include "autoplay/tapper.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "framework/ui/form_service.h"
#include "framework/ui/ui_form.h"
#include "game/activities/meat_shop.h"
#include "game/buildings/food_container.h"
#include "game/buildings/food_point.h"
#include "game/buildings/kitchen.h"
#include "game/characters/player.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/world/scene.h"
#include "game/world/trade_area.h"

namespace autoplay {

namespace {
constexpr const char* kForm = game::MeatShopUI::kFormName;

game::MeatShopUI* OpenForm() {
  fw::FormService* ui = game::GameEntry::UI();
  fw::UIForm* form = ui ? ui->GetUIForm(game::AssetUtility::GetUIFormAsset(kForm)) : nullptr;
  return form ? form->LogicAs<game::MeatShopUI>() : nullptr;
}
}  // namespace

void ReadMeatStalls(View& v, game::Scene& scene) {
  engine::Transform* root = scene.Root();
  if (!root) return;
  std::vector<game::MeatShop*> stalls;
  for (auto* stall : root->gameObject().GetComponentsInChildren<game::MeatShop>())
    if (stall->gameObject().activeInHierarchy()) stalls.push_back(stall);
  if (stalls.empty()) return;
  for (auto* kitchen : root->gameObject().GetComponentsInChildren<game::Kitchen>()) {
    if (!kitchen->gameObject().activeInHierarchy()) continue;
    engine::Transform* shelf = kitchen->transform().Find("FoodArea");
    for (const auto& container : kitchen->Containers()) {
      if (!container->Point().IsUnlock) continue;
      const game::LackItem lack = container->GetLackItem();
      if (!lack.IsLack || lack.LackNum <= 0) continue;
      // One want per pair of short shelf and matching stall, so two stalls selling the item give
      // two pads for the same lack.
      for (auto* stall : stalls) {
        if (stall->ItemId != lack.ItemId) continue;
        auto* pad = stall->TradePoint ? stall->TradePoint->gameObject().GetComponentInChildren<game::TradeArea>() : nullptr;
        if (!pad || !pad->IsLive()) continue;
        v.meatWants.push_back({lack.ItemId, pad->transform().position(), lack.LackNum,
                               shelf ? shelf->position() : kitchen->transform().position()});
      }
    }
  }
  // This count needs the finished list of wants. A null item adds nothing.
  if (game::Player* player = scene.GetPlayer())
    for (const auto& item : player->GetAllItems())
      for (MeatWant& want : v.meatWants) want.carried += item && item->ItemId == want.item;
  // Meat in hand goes to the first shelf that lacks it.
  for (const MeatWant& want : v.meatWants)
    if (want.carried > 0 && !v.Find(Place::MeatShelf)) v.spots.push_back({Place::MeatShelf, want.shelf});
}

// With a lack of 4 and 4 carried the pad drops out; with 3 carried it stays.
std::vector<engine::Vec3> MeatPads(const View& v) {
  std::vector<engine::Vec3> pads;
  for (const MeatWant& want : v.meatWants)
    if (want.lack > want.carried) pads.push_back(want.pad);
  return pads;
}

void MeatBuyer::Frame(double now, const View& view, Tapper& tapper) {
  game::MeatShopUI* form = OpenForm();
  // Clearing open_ gives the next opening a fresh kGiveUpSeconds clock.
  if (!form) {
    open_ = false;
    return;
  }
  if (!open_) {
    open_ = true;
    openedAt_ = now;
  }
  if (now - lastTap_ < kTapInterval) return;
  int want = 0;
  for (const MeatWant& w : view.meatWants)
    if (w.item == form->ItemId()) want += w.lack - w.carried;
  // With 5 wanted and a Max of 3 the target is 3: a Num of 1 or 2 taps BtnAdd, 3 taps BtnBuy.
  const int target = std::min(want, form->Max());
  const bool unwanted = target <= 0 || now - openedAt_ > kGiveUpSeconds;
  const bool more = !unwanted && form->Num() < target;
  const char* tap = unwanted ? "Panel/BtnClose" : more ? "Panel/BtnAdd" : "Panel/BtnBuy";
  // lastTap_ stays as it was, so the next frame tries again without waiting out the interval.
  if (!tapper.TapWidget(kForm, tap)) return;  // still fading in
  lastTap_ = now;
  if (unwanted) ++declined_;
  else if (!more) ++purchases_;
}

}  // namespace autoplay
