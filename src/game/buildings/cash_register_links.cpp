/*
 * Connects the register's hooks to the running game: stage and unlock rows, profile cash, guide
 * bubbles and the cash report. The register's Awake calls the wiring before it reads the links,
 * and only empty hooks are filled, so ones set earlier stay. The lambdas look up their targets at
 * each call and so follow a change of scene or game. Hooks not filled here, such as checkOutSpeed
 * and onScreen, may stay empty, and the register tests for that.
 */
#include "game/buildings/cash_register_links.h"

#include <memory>

#include "engine/log.h"

#include "game/bridge/ad_manager.h"
#include "game/frame/game.h"
#include "game/frame/game_context.h"
#include "game/frame/procedures.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"
#include "game/progress/locking_data.h"
#include "game/progress/progress_tables.h"
#include "game/progress/unlock_module_links.h"

namespace game {

CashRegisterLinks& CashRegisterLinks::Current() {
  return GameContext::Current<CashRegisterLinks>();
}

void WireCashRegisterLinks() {
  CashRegisterLinks& l = CashRegisterLinks::Current();
  SetIfEmpty(l.stageCash, []() -> int {
    const TBStageBase* row = Tables().Stage(Global::Instance().CurrentSceneId());
    // A scene without a stage row falls back to bills worth 1.
    return row != nullptr ? row->Cash : 1;
  });
  SetIfEmpty(l.lastUnlock, []() -> const TBUnlockBase* {
    Game* game = CurrentGame();
    return game != nullptr && game->CurrentLockingData ? game->CurrentLockingData->GetLastUnlockBase() : nullptr;
  });
  SetIfEmpty(l.cash, [] { return static_cast<std::int64_t>(Global::Instance().Cash()); });
  SetIfEmpty(l.addCash, [](std::int64_t amount) {
    // The profile keeps 32-bit cash: a larger take goes in whole int steps.
    while (amount > 0) {
      // An amount of 3000000000 is added as 2147483647 and then 852516353.
      const int part = static_cast<int>(std::min<std::int64_t>(amount, std::numeric_limits<int>::max()));
      Global::Instance().AddCash(part, CostType::CT_CASHIER);
      amount -= part;
    }
  });
  SetIfEmpty(l.inMainGuide, [] { return Global::Instance().IsInGuideStape(); });
  SetIfEmpty(l.createBubble, [](engine::Transform* over) {
    return GuideManager::Instance().CreateBubble(over, "", nullptr, 0, nullptr);
  });
  SetIfEmpty(l.destroyBubble, [](int id) { GuideManager::Instance().DestroyBubble(id); });
  SetIfEmpty(l.sendCashTakeEvent, [](int totalGold, int sceneId, int curTakeGold) {
    if (AdManager* ads = AdManager::Instance()) ads->SendCashTakeEvent(totalGold, sceneId, curTakeGold);
    else FW_ERROR("cash take not reported: no advert object");
  });
}

}  // namespace game
