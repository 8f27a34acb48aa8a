#pragma once
// The earnings pop-up's record ("GainRevenueUI"), and its opening by the plays that end with one
// (sunbathing pays its gold when closed; the fireworks only report theirs). Each opening is a
// pop-up of its own with its own record.
#include "game/progress/cost_type.h"

namespace game {

struct GainRevenueData {
  int Gold = 0;
  CostType Type = CostType::None;
};

// Opens "GainRevenueUI" in the "Default" group; false (logged) when no form could open.
bool OpenGainRevenue(const GainRevenueData& data);

}  // namespace game
