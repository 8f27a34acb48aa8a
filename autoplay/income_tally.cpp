/*
 * Listens to the profile's cash changes while it lives, and books gains by cost type and street,
 * the rest as spending.
 */
#include "autoplay/income_tally.h"

#include "game/progress/global.h"

namespace autoplay {

IncomeTally::IncomeTally() {
  game::Global::Instance().SetCashListener(
      [this](int applied, game::CostType type) {
        Add(applied, static_cast<int>(type), game::Global::Instance().CurrentSceneId());
      });
}

IncomeTally::~IncomeTally() { game::Global::Instance().SetCashListener(nullptr); }

void IncomeTally::Add(int applied, int costType, int sceneId) {
  if (applied > 0) {
    income_[costType] += applied;
    Paid& paid = byStreet_[sceneId][costType];
    paid.amount += applied;
    ++paid.times;
  } else {
    // The change is zero or negative here, so subtracting it raises the total: -30 adds 30.
    spent_ -= applied;
  }
}

}  // namespace autoplay
