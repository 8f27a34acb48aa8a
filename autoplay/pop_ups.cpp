/*
 * Shuts earnings pop-ups by invoking their close button's click event directly rather than by a
 * screen tap, and restores the run's time scale between plays.
 */
#include "autoplay/pop_ups.h"

#include "engine/engine.h"
#include "framework/ui/form_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/progress/game_play_manager.h"
#include "game/ui/scene_screens.h"

namespace autoplay {

int TapEarningsPopUps() {
  fw::FormService* ui = game::GameEntry::UI();
  if (!ui) return 0;
  int tapped = 0;
  for (fw::UIForm* form : ui->GetUIForms(game::AssetUtility::GetUIFormAsset(game::GainRevenueUI::kFormName))) {
    auto* popUp = form ? form->LogicAs<game::GainRevenueUI>() : nullptr;
    if (!popUp || !popUp->CloseBtn) continue;
    popUp->CloseBtn->onClick.Invoke();
    ++tapped;
  }
  return tapped;
}

// While a play runs its own speed stands; the write is skipped when nothing differs.
void KeepRunSpeed(double speed) {
  if (game::GamePlayManager::Instance().IsPlaying()) return;
  if (engine::Time::timeScale() != speed) engine::Time::SetTimeScale(speed);
}

}  // namespace autoplay
