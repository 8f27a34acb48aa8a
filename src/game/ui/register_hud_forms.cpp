/*
 * Registers the HUD's forms and connects the scene and the game plays to the main screen through
 * two hooks. Both hooks switch the main form's Content object and do nothing when the form or its
 * content is absent.
 */
#include "game/ui/register_hud_forms.h"

#include "engine/game_object.h"
#include "framework/ui/form_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/progress/global.h"
#include "game/ui/gm_tool.h"
#include "game/ui/guide_ui_form.h"
#include "game/ui/main_form.h"
#include "game/ui/scene_screens.h"
#include "game/progress/game_play_links.h"
#include "game/world/scene_links.h"

namespace game {

void RegisterHudForms() {
  RegisterMainForm();
  RegisterGuideUIForm();
  RegisterSceneScreens();
  RegisterGMTool();
}

void InstallHudForms() {
  RegisterHudForms();
  SceneLinks& s = SceneLinks::Current();
  s.hideMainContent = [] {
    fw::FormService* ui = GameEntry::UI();
    // Looked up on every call, so the hook keeps no pointer to a form that may be closed or opened
    // again later.
    fw::UIForm* form = ui ? ui->GetUIForm(AssetUtility::GetUIFormAsset(MainForm::kFormName)) : nullptr;
    MainForm* main = form ? form->LogicAs<MainForm>() : nullptr;
    if (main && main->Content) main->Content->SetActive(false);
  };
  // The fishing view hides and shows the main screen's content.
  GamePlayLinks::Current().showMainContent = [](engine::GameObject& form, bool shown) {
    // Takes the main form from the object passed in, without asking the form service.
    MainForm* main = form.GetComponent<MainForm>();
    if (main && main->Content) main->Content->SetActive(shown);
  };
}

}  // namespace game
