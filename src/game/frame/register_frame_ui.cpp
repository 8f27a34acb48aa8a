/*
 * Registers the frame's UI components with the engine's registry, giving each a name, its base and
 * the members content can set. The engine's and framework's own UI types are registered first,
 * then the classes here that build on them. A static flag makes the whole sequence run once per
 * process.
 */
#include "game/frame/register_frame_ui.h"

#include "engine/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/register_ui.h"
#include "framework/ui/register_ui.h"
#include "game/frame/common_dialog_form.h"
#include "game/frame/common_tip_form.h"
#include "game/frame/gm_button.h"
#include "game/frame/language_art.h"
#include "game/frame/loading_form.h"
#include "game/frame/ugui_form.h"
#include "game/frame/ugui_group_helper.h"

namespace game {

void RegisterFrameUiComponents() {
  static bool done = false;
  if (done) return;
  // Set before the work begins, so a nested call would return at once instead of registering
  // again.
  done = true;
  // Button, UIFormLogic and UIGroupHelper, named as bases below, belong to these two libraries, so
  // their registrations come first.
  engine::RegisterUiComponents();
  fw::RegisterUIComponents();
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<UGuiForm>("UGuiForm").Inherit<fw::UIFormLogic>();
  r.Register<UGuiGroupHelper>("UGuiGroupHelper").Inherit<fw::UIGroupHelper>();
  r.Register<GMButton>("GMButton").Inherit<engine::Button>().Field("_interval", &GMButton::_interval);
  // UGuiForm is registered above before the tip and dialog forms name it as their base; keep that
  // order when adding forms.
  r.Register<CommonTipForm>("CommonTipForm")
      .Inherit<UGuiForm>()
      .Field("mTrans_Content", &CommonTipForm::mTrans_Content)
      .Field("mTrans_ContentNode", &CommonTipForm::mTrans_ContentNode)
      .Field("SpcialTipEntity", &CommonTipForm::SpcialTipEntity)
      .Field("showTime", &CommonTipForm::showTime)
      .Field("moveTime", &CommonTipForm::moveTime);
  r.Register<CommonDialogForm>("CommonDialogForm")
      .Inherit<UGuiForm>()
      .Field("Btn_Yes", &CommonDialogForm::Btn_Yes)
      .Field("Btn_No", &CommonDialogForm::Btn_No);
  r.Register<EnterGameLoading>("EnterGameLoading")
      .Field("ProgressSlider", &EnterGameLoading::ProgressSlider)
      .Field("ShiLing", &EnterGameLoading::ShiLing)
      .Field("JianKang", &EnterGameLoading::JianKang)
      .Field("LogoChinese", &EnterGameLoading::LogoChinese)
      .Field("LogoEnglish", &EnterGameLoading::LogoEnglish)
      .Field("LoadingChinese", &EnterGameLoading::LoadingChinese)
      .Field("LoadingEnglish", &EnterGameLoading::LoadingEnglish);
  r.Register<ChangArtFontWithLanguage>("ChangArtFontWithLanguage")
      .Field("setNativeSize", &ChangArtFontWithLanguage::setNativeSize);
  r.Register<LanguageImageForMat>("LanguageImageForMat");
}

}  // namespace game
