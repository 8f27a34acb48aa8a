/*
 * Runs the three forms of an investigation, which share state only through the Global and
 * GamePlayManager singletons. Buttons are bound once in OnInit, while OnOpen resets what belongs
 * to one opening. Hiring and collecting each set InvestState, fire an event for the rest of the
 * game to act on and close the form; the progress form only displays the time left.
 */
#include "game/activities/investigation_forms.h"

#include "engine/registry.h"
#include "engine/transform.h"
#include "game/activities/form_words.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/time_utils.h"
#include "game/frame/ui_func.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"

namespace game {

namespace {
// A form whose button handle is empty still opens; the action is just not bound.
void Bind(engine::Handle<GMButton>& b, std::function<void()> action) {
  if (b) b->onClick.AddListener(std::move(action));
}
bool InInvestigationGuide() { return Global::Instance().InvestigationGuideStep() > 0; }
}  // namespace

InvestigationSplit SplitStolenMoney(int stolen) {
  // Single precision on purpose: 20 gives a fee of exactly 1.
  int fee = static_cast<int>(static_cast<float>(stolen) * 0.05f);
  // The rest is found by subtraction, so both parts add up to the stolen sum: 30 gives a fee of 1
  // and 29 back, and 19 gives no fee and 19 back.
  return {fee, stolen - fee};
}

// ---- hire -----------------------------------------------------------------------------------

void HireReconnoiterUI::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  Bind(BtnHire, [this] { OnHire(); });
}

void HireReconnoiterUI::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // The form object can be opened again without another OnInit, so the guard is reset here.
  _hired = false;
  ShowFormWords(transform());
  GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_INVESTAGTION_1);
}

void HireReconnoiterUI::OnClose(bool isShutdown, const fw::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
}

void HireReconnoiterUI::OnHire() {
  if (_hired) return;
  _hired = true;
  // The state is set before the events go out, so their handlers already find the new one.
  GamePlayManager::Instance().InvestState = InvestagationState::IS_ANIM_PLAY;
  GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_INVESTAGTION_2);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::DetectiveComing, this);
  Close();
}

// ---- progress -------------------------------------------------------------------------------

void ReconnoiterUI::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  Bind(BtnClose, [this] { Close(); });
}

void ReconnoiterUI::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  ShowFormWords(transform());
}

void ReconnoiterUI::OnClose(bool isShutdown, const fw::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
}

void ReconnoiterUI::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // The countdown lives in Global and is only read here, so closing this form does not stop it.
  if (LeftTime) LeftTime->text = TimeUtils::FormatTime(static_cast<float>(Global::Instance().InvestgationLeftTime));
}

// ---- result ---------------------------------------------------------------------------------

void ReconnoiterResultUI::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  _left = 0;
  Bind(GMButtonGot, [this] { OnCollect(); });
}

void ReconnoiterResultUI::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  _collected = false;
  ShowFormWords(transform());
  InvestigationSplit split = SplitStolenMoney(Global::Instance().ThielfStealMoney);
  // Kept from the opening on, so OnCollect pays exactly the amount shown even if the stolen sum
  // changes meanwhile.
  _left = split.left;
  if (Money2) Money2->text = UIFunc::ShiftNumK(split.fee);
  if (Money1) Money1->text = UIFunc::ShiftNumK(_left);
}

void ReconnoiterResultUI::OnClose(bool isShutdown, const fw::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
}

void ReconnoiterResultUI::OnCollect() {
  if (_collected) return;
  _collected = true;
  // The guide step is sent and reset to 0 only while the guide is running; an ordinary
  // investigation skips both.
  if (InInvestigationGuide()) {
    GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_INVESTAGTION_6);
    Global::Instance().SetInvestigationGuideStep(0);
  }
  GamePlayManager::Instance().InvestState = InvestagationState::IS_END;
  // The form adds no cash itself. The amount travels as the event's parameter, and the guard above
  // keeps a second tap from sending it twice.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::EndInvestigation, this, _left);
  Close();
}

void RegisterInvestigationForms() {
  auto& r = engine::ComponentRegistry::Instance();
  // The first name stands for all three, so repeated calls are harmless. A form added here must be
  // registered together with the others.
  if (r.Find("HireReconnoiterUI")) return;
  r.Register<HireReconnoiterUI>("HireReconnoiterUI").Inherit<UGuiForm>().Field("BtnHire", &HireReconnoiterUI::BtnHire);
  r.Register<ReconnoiterUI>("ReconnoiterUI")
      .Inherit<UGuiForm>()
      .Field("LeftTime", &ReconnoiterUI::LeftTime)
      .Field("BtnClose", &ReconnoiterUI::BtnClose);
  r.Register<ReconnoiterResultUI>("ReconnoiterResultUI")
      .Inherit<UGuiForm>()
      .Field("Money1", &ReconnoiterResultUI::Money1)
      .Field("Money2", &ReconnoiterResultUI::Money2)
      .Field("GMButtonGot", &ReconnoiterResultUI::GMButtonGot);
}

}  // namespace game
