/*
 * Sells meat at a stall, from the pad to the player's hands. The pad calls OnTrade, which opens
 * the purchase form; the form's answer comes back as a BuyMeat event, and HandOut then gives the
 * pieces one by one through a chain of timers. _pending counts the pieces still on their way over
 * all purchases. Callbacks hold _life weakly and check it before they touch the stall.
 */
#include "game/activities/meat_shop.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "framework/ui/form_service.h"
#include "game/buildings/building_world.h"
#include "game/characters/player.h"
#include "game/data/item_rows.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_event_base.h"
#include "game/frame/language_tool.h"
#include "game/frame/simple_pool.h"
#include "game/frame/timer_manager.h"
#include "game/frame/ui_func.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/world/live_scene.h"
#include "game/world/trade_area.h"

namespace game {

void MeatShop::Awake() {
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::BuyMeat, this, &MeatShop::OnBuyMeat);
}

void MeatShop::OnDestroy() {
  // Must name the same event, object and method as Awake, or the event service would keep calling
  // a destroyed stall.
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::BuyMeat, this, &MeatShop::OnBuyMeat);
  for (int id : _timers) TimerManager::Instance().CancelTimer(id);
  _timers.clear();
}

void MeatShop::ShowTradePoint() {
  if (!TradePoint) {
    LOG_ERROR("stall {}: no TradePoint; no pad goes up", gameObject().name());
    return;
  }
  SPool* pool = SimplePool::Instance().GetPool(TradeArea::kPool);
  engine::GameObject* pad = pool ? pool->Spawn(true) : nullptr;
  if (!pad) {
    LOG_ERROR("stall {}: no \"{}\" pool object; no pad goes up", gameObject().name(), TradeArea::kPool);
    return;
  }
  engine::Transform& t = pad->transform();
  // A pooled pad may still carry the pose of its last use, so position, rotation and scale are all
  // reset under the new parent.
  t.SetParent(TradePoint.Get(), false);
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation(engine::Quat{});
  t.SetLocalScale({1, 1, 1});
  TradeArea* area = pad->GetComponent<TradeArea>();
  if (!area) area = pad->AddComponent<TradeArea>();
  std::weak_ptr<const int> life = _life;
  area->Init(Price, ItemId, [this, life](const ItemPtr&) { if (!life.expired()) OnTrade(); }, false, kPadIcon, false,
             BuyTime, true);
}

void MeatShop::OnTrade() {
  // Remembering the player also opens the stall for events: OnBuyMeat ignores purchases until
  // someone has used this pad.
  _player = LivePlayer();
  if (!_player) return;
  if (_player->IsFull()) {
    UIFunc::ShowTip(LanguageTool::GetLang(kTipHandsFull));
    return;
  }
  fw::FormService* ui = GameEntry::UI();
  if (!ui) return;
  // The form receives _pending as well, so it can take account of pieces already bought but not
  // yet handed over.
  MeatParam param{ItemId, Price, MeatPoint ? MeatPoint->position() : transform().position(), _pending};
  ui->OpenUIForm(AssetUtility::GetUIFormAsset(kForm), "Dialog", param);
}

void MeatShop::OnBuyMeat(const void*, const GameEventBase& e) {
  // The event reaches every subscribed stall, so each one picks out its own item. Parameter 0 is
  // the item id and parameter 1 the number of pieces.
  if (e.GetStructParam<int>(0) != ItemId || !_player) return;
  HandOut(e.GetStructParam<int>(1));
}

void MeatShop::HandOut(int count) {
  if (count <= 0) return;
  // Timers that have fired are not removed by their own callbacks, so the finished ones are swept
  // out here before new ones are added.
  std::erase_if(_timers, [](int id) { return !TimerManager::Instance().HasTimer(id); });
  _pending += count;
  // Each purchase has its own counter, so two may overlap. Buying 3, receiving 1 and then buying 2
  // leaves _pending at 2 + 2 = 4, while the chains count 2 and 2.
  auto left = std::make_shared<int>(count);
  GiveNext(left);
}

// Places the next piece at the meat point and, 0.1 s later, hands it over; then the next.
void MeatShop::GiveNext(std::shared_ptr<int> left) {
  const TBItemBase* row = bworld::ItemRow(ItemId);
  ItemPtr item = std::make_shared<Item>();
  item->ItemId = ItemId;
  // Without a row or a pool the item has no model, but it is still handed over; only the error is
  // logged.
  item->Prefab = row ? row->Prefab : std::string();
  SPool* pool = item->Prefab.empty() ? nullptr : SimplePool::Instance().GetPool(item->Prefab);
  item->go = pool ? pool->Spawn(true) : nullptr;
  if (!item->go) LOG_ERROR("stall {}: no model for item {} (pool \"{}\")", gameObject().name(), ItemId, item->Prefab);
  else if (MeatPoint) item->go->transform().SetPosition(MeatPoint->position());
  std::weak_ptr<const int> life = _life;
  int id = TimerManager::Instance().AddTimer(0, 1, kHandOutSeconds, [this, life, left, item] {
    if (life.expired()) return;
    // Both counters go down whether the piece is taken or refused, so the chain always reaches its
    // end.
    --_pending;
    --*left;
    Player* player = LivePlayer();  // the scene's chef, as remembered at the pad
    // Hands full or busy with the net or the swatter: the piece goes back and is paid back.
    const bool refused = !player || player->IsFull() || player->IsCapturing() || player->IsDeinsectization();
    if (refused) {
      if (SPool* p = item->Prefab.empty() ? nullptr : SimplePool::Instance().GetPool(item->Prefab); p && item->go)
        p->Recycle(item->go.Get());
      // Pays back the price of this one piece. The next piece is tried anew, so a player who frees
      // a hand in time still receives the rest.
      Global::Instance().AddCash(Price, CostType::CT_BUYMEAT);
    } else {
      player->Take(item);
    }
    // The next timer starts only after this piece is settled, so pieces of one purchase arrive in
    // turn.
    if (*left > 0) GiveNext(left);
  });
  // An id of 0 is not kept, as there is no timer to cancel.
  if (id) _timers.push_back(id);
}

}  // namespace game
