/*
 * Opens the earnings pop-up with its own copy of the record and turns the form service's answer
 * into success or a logged failure.
 */
#include "game/progress/gain_revenue_data.h"

#include "engine/log.h"
#include "framework/ui/form_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/frame/ui_group_names.h"

namespace game {

bool OpenGainRevenue(const GainRevenueData& data) {
  fw::FormService* ui = GameEntry::UI();
  // A negative form id means nothing opened; a missing form service is handled the same way.
  if (ui && ui->OpenUIForm(AssetUtility::GetUIFormAsset("GainRevenueUI"), UIGroupNames::DefaultGroup,
                           fw::UserData(data)) >= 0)
    return true;
  LOG_ERROR("earnings pop-up: could not open \"GainRevenueUI\" for {} of cost type {}", data.Gold,
            static_cast<int>(data.Type));
  return false;
}

}  // namespace game
