/*
 * Opens each of three forms with a typed payload, shows it, and hands the outcome on when the
 * player taps or time runs out. OnInit wires the buttons, and OnOpen must run before a tap or an
 * update matters, because it loads the amount or target scene they use. The two reward forms add
 * no money themselves: they fire GotTax with an amount and a cost type. The transition form does
 * its real work in OnClose, so its skip button and its timer end in the same scene switch.
 */
#include "game/ui/scene_screens.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/render/animator.h"
#include "engine/transform.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/procedures.h"
#include "game/frame/ui_func.h"
#include "game/progress/global.h"
#include "game/progress/progress_tables.h"

namespace game {

namespace {
constexpr int kFireworksWords = 10007;
constexpr int kSunbathWords = 10008;

// Existing listeners are cleared first, so binding twice still runs the action once per click. It
// also removes listeners that others put on the button.
void Rebind(engine::Handle<GMButton>& b, std::function<void()> action) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(action));
}

// The pointer form of any_cast yields null on a mismatch instead of throwing. The type must match
// exactly: a payload holding a long is not accepted as an int.
template <class T>
std::optional<T> Data(const fw::UserData& userData, const char* form) {
  if (const T* v = std::any_cast<T>(&userData)) return *v;
  LOG_ERROR("{}: opened without its data", form);
  return std::nullopt;
}
}  // namespace

// ---- new scene ------------------------------------------------------------------------------

void NewSceneForm::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  Rebind(btn_reward, [this] { OnRewardClick(); });
}

void NewSceneForm::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // Without a payload the reward becomes 0, so an amount from an earlier opening is not shown or
  // paid again.
  data = Data<int>(userData, kFormName).value_or(0);
  if (money) money->text = std::to_string(data);
  int sceneId = Global::Instance().CurrentSceneId();
  const TBStageBase* row = Tables().Stage(sceneId);
  if (!row) LOG_ERROR("NewSceneUI: no stage row {} for the icon", sceneId);
  else if (Icon) LoadImageTool::LoadImage(Icon.Get(), "Icon/" + row->Icon, true);
}

void NewSceneForm::OnRewardClick() {
  // The scene's award mark is cleared before the reward is announced. The key is built from the
  // scene current at the click, not the one at opening.
  Global::Instance().SetBoolCache(NewSceneAwardKey(Global::Instance().CurrentSceneId()), false);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GotTax, this, data, CostType::CT_NEWSCENE);
  Close(true);
}

// ---- scene switch ---------------------------------------------------------------------------

void SceneSwitchForm::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  // Found by child name because RegisterSceneScreens registers no fields for this form. Without
  // such a child the form still closes by its timer.
  engine::Transform* skip = transform().Find("btn_skip");
  Skip = skip ? skip->gameObject().GetComponent<GMButton>() : nullptr;
  Rebind(Skip, [this] { Close(true); });
}

void SceneSwitchForm::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // The timer restarts on each opening. Without a payload, sceneId keeps its last value, which is
  // 2 at first.
  _interval = 0;
  if (std::optional<int> id = Data<int>(userData, kFormName)) sceneId = *id;
  // The form outlasts the first animator state by kAfterClip: a 3.2 s clip closes it after 3.7 s.
  // With no animator or no states, autoClose stays as it was, initially 5 s.
  if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true); animator && !animator->states.empty())
    autoClose = animator->states.front().length + kAfterClip;
  Global::Instance().SetFishGuide(false);
}

void SceneSwitchForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  _interval += static_cast<float>(elapseSeconds);
  if (autoClose <= _interval) Close(true);
}

// On shutdown the form goes away without starting a scene switch. Otherwise a game given through
// UseGame takes precedence over the running one.
void SceneSwitchForm::OnClose(bool isShutdown, const fw::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  if (isShutdown) return;
  Game* game = _game ? _game : CurrentGame();
  if (game) game->SwitchScene(sceneId, true);
  else LOG_ERROR("SceneSwitchUI: no running game to switch to scene {}", sceneId);
}

// ---- earnings pop-up ------------------------------------------------------------------------

void GainRevenueUI::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  Rebind(CloseBtn, [this] { OnCollect(); });
}

void GainRevenueUI::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // Assigning the optional also drops the data of an earlier opening, so after a failed read
  // OnCollect only closes the form.
  _gainRevenueData = Data<GainRevenueData>(userData, kFormName);
  if (!_gainRevenueData) return;
  if (GoldText) GoldText->text = UIFunc::ShiftNumK(_gainRevenueData->Gold);
  // Only these two cost types have a caption; for others the text stays as it is.
  if (DecText) {
    if (_gainRevenueData->Type == CostType::CT_FireWork) DecText->text = LanguageTool::GetLang(kFireworksWords);
    else if (_gainRevenueData->Type == CostType::CT_SUNBATH) DecText->text = LanguageTool::GetLang(kSunbathWords);
  }
}

void GainRevenueUI::OnCollect() {
  // The fireworks' earnings came in through the registers during the buff; they are only shown.
  if (_gainRevenueData && _gainRevenueData->Type != CostType::CT_FireWork)
    EventExtension::Fire(GameEntry::Event(), CustomEventType::GotTax, this, _gainRevenueData->Gold,
                         _gainRevenueData->Type);
  Close(true);
}

void RegisterSceneScreens() {
  auto& r = engine::ComponentRegistry::Instance();
  // One name stands for all three registrations, which are made together, so later calls return
  // without registering again.
  if (r.Find("NewSceneForm")) return;
  r.Register<NewSceneForm>("NewSceneForm")
      .Inherit<UGuiForm>()
      .Field("btn_reward", &NewSceneForm::btn_reward)
      .Field("money", &NewSceneForm::money)
      .Field("Icon", &NewSceneForm::Icon);
  r.Register<SceneSwitchForm>("SceneSwitchForm").Inherit<UGuiForm>();
  r.Register<GainRevenueUI>("GainRevenueUI")
      .Inherit<UGuiForm>()
      .Field("DecText", &GainRevenueUI::DecText)
      .Field("GoldText", &GainRevenueUI::GoldText)
      .Field("CloseBtn", &GainRevenueUI::CloseBtn);
}

}  // namespace game
