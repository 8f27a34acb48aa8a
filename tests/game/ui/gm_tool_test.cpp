// The developer panel on the shipped content through the real start-up chain, with the desktop's
// stand-in host answering the developer switch as `--gm` sets it.
#include "game/ui/gm_tool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/input_field.h"
#include "framework/core/base_component.h"
#include "framework/ui/form_service.h"
#include "game/bridge/ad_backend_manager.h"
#include "game/bridge/ad_manager.h"
#include "game/app/application.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/gm_button.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/bridge/ad_backend_manager.h"
#include "game/frame/startup_failure.h"
#include "game/ui/main_form_links.h"
#include "game/frame/timer_manager.h"
#include "game/frame/ui_group_names.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/ui/main_form.h"
#include "game/ui/main_form_links.h"
#include "game/world/scene.h"

namespace game {
namespace {

// Each boot makes its own game state; what is left is the start-up verdict and the advert switches.
void ResetStartup() {
  // These statics outlive an Application, so they are cleared both before a boot and after the
  // teardown. Otherwise one test's failure or closed adverts would show up in the next.
  StartupFailure::ResetForTests();
  AdBackendManager::ResetForTests();
  MainFormLinks::Reset();
}

// A fresh game on the shipped content, run until its first scene has loaded.
class DeveloperGame {
 public:
  // A constructor cannot use ASSERT, so any failure just leaves `ok` false. Tests must check `ok`
  // before they use the other methods, because the scene and the main form may be null otherwise.
  explicit DeveloperGame(bool developerTools) {
    ResetStartup();
    ApplicationOptions o;
    o.inMemoryStore = true;
    // Ownership of the host goes to the caller of this factory. The fixture keeps only a raw
    // pointer for reading the journal, valid as long as the application holds the host.
    o.makeHost = [this, developerTools](engine::Engine& engine) -> std::unique_ptr<engine::HostBridge> {
      auto h = app::MakeHeadlessHost(engine.hostInbox(), {{}, developerTools});
      host = h.get();
      return h;
    };
    app = std::make_unique<Application>(o);
    if (!app->Boot() || !app->RunUntilGameStarts(300)) return;
    // The loop stops at the first ready frame and gives up after 600. Readiness is asked again
    // below, since the loop can end either way.
    for (int i = 0; i < 600 && !SceneReady(); ++i) app->Frame();
    ok = SceneReady() && Main() != nullptr;
  }
  ~DeveloperGame() {
    // The application goes first, so that whatever it changes in the static state while shutting
    // down is wiped as well.
    app.reset();
    ResetStartup();
  }

  // Gives null while there is no game, and also when the current scene is not a `Scene`, so
  // callers can poll it during loading.
  Scene* CurrentScene() const {
    Game* game = app->CurrentGame();
    return game ? dynamic_cast<Scene*>(game->GetScene()) : nullptr;
  }
  bool SceneReady() const { return CurrentScene() && CurrentScene()->IsCompelted(); }
  template <class T>
  T* Form(const char* name) const {
    // The form is looked up anew on each call, and null means it is not open. The tests rely on
    // this to see that the panel has closed.
    fw::UIForm* form = GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset(name));
    return form ? form->LogicAs<T>() : nullptr;
  }
  MainForm* Main() const { return Form<MainForm>(MainForm::kFormName); }
  GMTool* Tool() const { return Form<GMTool>(GMTool::kFormName); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
  }
  // Host calls whose text starts with `prefix`.
  int HostCalls(const std::string& prefix) const {
    // `rfind` with position 0 can only match at the very start, so a call that contains the prefix
    // further on is not counted. The count covers the whole journal so far, not just the calls
    // since the last look.
    int n = 0;
    for (const engine::HostCall& call : host->Journal())
      if (call.ToString().rfind(prefix, 0) == 0) ++n;
    return n;
  }
  // What a rewarded request heard before returning.
  std::vector<std::string> RequestReward() {
    // With adverts closed the answer arrives inside the request and the list is {"AdSuccess"}.
    // When the host is asked to play the video, the list comes back empty.
    std::vector<std::string> heard;
    RequestRewardedVideo("1", ADType::GetBigFish, [&heard](const std::string& r) { heard.push_back(r); });
    return heard;
  }

  std::unique_ptr<Application> app;
  engine::ScriptedHost* host = nullptr;
  bool ok = false;
};

// Takes the Text that shows the typed characters and finds the InputField on its parent object. A
// failed ASSERT leaves only this helper, not the calling test.
void Type(const engine::Handle<engine::Text>& typed, const std::string& text) {
  ASSERT_TRUE(typed);
  auto* field = typed->transform().parent()->gameObject().GetComponent<engine::InputField>();
  ASSERT_NE(field, nullptr);
  field->SetText(text);
}

// Searches depth first and compares whole strings, so a text that merely contains the wanted words
// does not match. Active state is not looked at, so a hidden text counts too.
bool ShowsText(engine::Transform& root, const std::string& text) {
  if (auto* t = root.gameObject().GetComponent<engine::Text>(); t && t->text == text) return true;
  for (int i = 0; i < root.childCount(); ++i)
    if (ShowsText(*root.GetChild(i), text)) return true;
  return false;
}

// Returns null if the main form is missing or its button is unset or hidden. No frame runs between
// the click and the lookup, so the panel has to open within the click itself.
GMTool* OpenPanel(DeveloperGame& g) {
  MainForm* main = g.Main();
  if (!main || !main->GMBtn || !main->GMBtn->activeSelf()) return nullptr;
  main->GMBtn->GetComponent<GMButton>()->onClick.Invoke();
  return g.Tool();
}

TEST(GMTool, WithTheSwitchTheMainButtonOpensThePanelThatAddsCashAndSetsTheSpeed) {
  DeveloperGame g(true);
  ASSERT_TRUE(g.ok) << StartupFailure::Message();
  GMTool* tool = OpenPanel(g);
  ASSERT_NE(tool, nullptr) << "GMBtn shown and opening the panel";
  EXPECT_EQ(tool->Drop_Speed->options, (std::vector<std::string>{"X 1", "X 2", "X 4", "X 8"}));

  // The starting balance comes from the game's own set-up, so the test compares against it and not
  // against a fixed sum.
  const int before = Global::Instance().Cash();
  Type(tool->Input_Cash, "500");
  tool->BtnAddCash->onClick.Invoke();
  EXPECT_EQ(Global::Instance().Cash(), before + 500);
  // Index 2 is the third option, "X 4", hence the speed of 4 expected below. The 30 frames show
  // that it lasts and also reaches the engine's time scale.
  tool->Drop_Speed->SetValue(2);
  tool->BtnGameSpeed->onClick.Invoke();
  g.Frames(30);
  EXPECT_EQ(GameEntry::Base()->GameSpeed(), 4);
  EXPECT_EQ(g.app->Engine().timeScale(), 4);

  tool->BtnClose->onClick.Invoke();
  EXPECT_EQ(g.Tool(), nullptr) << "closed at once";
}

TEST(GMTool, WithoutTheSwitchThePanelCannotBeReachedAndRewardsGoToTheHost) {
  DeveloperGame g(false);
  ASSERT_TRUE(g.ok) << StartupFailure::Message();
  EXPECT_FALSE(g.Main()->GMBtn->activeSelf());
  engine::LogCapture log;
  // The form service is called directly here, because the hidden button cannot lead to the panel.
  GameEntry::UI()->OpenUIForm(AssetUtility::GetUIFormAsset(GMTool::kFormName), UIGroupNames::TopGroup);
  EXPECT_EQ(g.Tool(), nullptr) << "opened anyway, it closes at once";
  EXPECT_TRUE(log.Contains("without the developer switch"));
  EXPECT_TRUE(g.RequestReward().empty()) << "the host plays the video";
  EXPECT_EQ(g.HostCalls("callJava(ShowRewardVideoAd"), 1);
}

TEST(GMTool, PanelButtons) {
  DeveloperGame g(true);
  ASSERT_TRUE(g.ok) << StartupFailure::Message();
  GMTool* tool = OpenPanel(g);
  ASSERT_NE(tool, nullptr);
  Global& profile = Global::Instance();

  struct CashCase {
    const char* typed;
    int change;
  };
  // Negative sums are accepted and lower the balance. The last entry is a number but exceeds a
  // 32-bit int, and it must be refused whole, not cut down to the largest int.
  for (const CashCase& c : {CashCase{"500", 500}, CashCase{"-200", -200}, CashCase{"abc", 0}, CashCase{"", 0},
                            CashCase{"99999999999", 0}}) {
    SCOPED_TRACE(c.typed);
    // A new capture for each entry keeps one entry's message from counting for the next. The
    // message is expected exactly when the balance stays the same.
    engine::LogCapture log;
    const int before = profile.Cash();
    Type(tool->Input_Cash, c.typed);
    tool->BtnAddCash->onClick.Invoke();
    EXPECT_EQ(profile.Cash(), before + c.change);
    EXPECT_EQ(log.Contains("is not a whole number"), c.change == 0);
  }

  for (int index = 0; index < 4; ++index) {
    tool->Drop_Speed->SetValue(index);
    tool->BtnGameSpeed->onClick.Invoke();
    g.Frames(5);
    EXPECT_EQ(GameEntry::Base()->GameSpeed(), GMTool::speeds[index]) << "stays as set";
  }
  // The loop ends at its last speed, and the steps below run further frames in the same game, so
  // normal speed is restored first.
  GameEntry::Base()->SetGameSpeed(1);

  Scene& scene = *g.CurrentScene();
  {
    engine::LogCapture log;
    // The flag is set by hand to reach both outcomes. With it true the click stops early, and with
    // it false the attempt goes on and logs that it brought no thief.
    scene.HasThielfInScene = true;
    tool->BtnRefreshThrief->onClick.Invoke();
    EXPECT_FALSE(log.Contains("no thief came")) << "a thief in the scene: nothing";
    scene.HasThielfInScene = false;
    tool->BtnRefreshThrief->onClick.Invoke();
    EXPECT_TRUE(log.Contains("no thief came"));
  }

  LockingData& progress = *g.app->CurrentGame()->CurrentLockingData;
  Type(tool->Input_UnlockId, "1003");
  tool->BtnFastUnlock->onClick.Invoke();
  EXPECT_EQ(progress.UnlockedList, (std::vector<int>{1001, 1002, 1003}));
  // The two entries fail differently: 1999 reads as a number but unlocks nothing, while "abc" is
  // no number at all. Neither may alter the list.
  for (const char* typed : {"1999", "abc"}) {
    Type(tool->Input_UnlockId, typed);
    tool->BtnFastUnlock->onClick.Invoke();
    EXPECT_EQ(progress.UnlockedList, (std::vector<int>{1001, 1002, 1003})) << typed;
  }
  // The tip form gets a frame to put the message on screen before its texts are searched.
  g.Frames(1);
  auto* tip = GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset("CommonTipUI"));
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(ShowsText(tip->Logic()->transform(), "请输入有效解锁点"));

  AdManager& ads = *AdManager::Instance();
  // While NeedCloseAd is set, the reward is granted at once and the host sees no request. The
  // count of 1 at the end therefore belongs to the request made after BtnUseAd.
  tool->BtnIgroneAd->onClick.Invoke();
  EXPECT_TRUE(ads.NeedCloseAd);
  EXPECT_EQ(g.RequestReward(), std::vector<std::string>{"AdSuccess"});
  EXPECT_EQ(g.HostCalls("callJava(ShowRewardVideoAd"), 0);
  tool->BtnUseAd->onClick.Invoke();
  EXPECT_FALSE(ads.NeedCloseAd);
  EXPECT_TRUE(g.RequestReward().empty());
  EXPECT_EQ(g.HostCalls("callJava(ShowRewardVideoAd"), 1);
}

}  // namespace
}  // namespace game
