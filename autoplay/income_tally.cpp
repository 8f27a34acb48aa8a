#include "autoplay/income_tally.h"

#include "game/progress/global.h"

namespace autoplay {

IncomeTally::IncomeTally() {
  game::Global::Instance().SetCashListener(
      [this](int applied, game::CostType type) { Add(applied, static_cast<int>(type)); });
}

IncomeTally::~IncomeTally() { game::Global::Instance().SetCashListener(nullptr); }

void IncomeTally::Add(int applied, int costType) {
  if (applied > 0) income_[costType] += applied;
  else spent_ -= applied;
}

}  // namespace autoplay
