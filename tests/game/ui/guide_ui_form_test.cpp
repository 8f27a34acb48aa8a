// The tutorial overlay: the ten main steps with their markers and analytics, and the marker layer
// fed by the guide manager.
#include "game/ui/guide_ui_form.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/render/camera.h"
#include "game/data/table_test_util.h"
#include "game/progress/global.h"
#include "game/progress/progress_tables.h"
#include "game/ui/hud_test_support.h"

namespace game_test {
namespace {

using game::CustomEventType;
using game::EventExtension;
using game::GameEntry;
using game::Global;
using game::GuideUIForm;

// Opens the overlay on the HUD fixture with a steer table, a camera, a player and a recorder in
// place of the camera tour. Tests begin before any tutorial step is shown: ShowGuild starts the
// step stored in the profile, and later events move it on.
class GuideFormTest : public HudTest {
 protected:
  void SetUp() override {
    // The table must be in place before the form opens, because the form checks its row count
    // while opening. Nine rows are enough, as the last step uses row 8.
    LoadSteer(9);
    cameraObject = engine::GameObject::Create("MainCamera");
    // From height 10 and 10 back, a pitch of 45 degrees looks straight at the origin. A marker at
    // (0, 0, 0) is therefore in the middle of the view.
    cameraObject->transform().SetPosition({0, 10, -10});
    cameraObject->transform().SetEulerAngles({45, 0, 0});
    game::CameraManager::Instance().MainCamera = cameraObject->AddComponent<engine::Camera>();
    // The fixture owns the player through `chef`, while `player` is the plain pointer that the
    // character world hands out as the current player.
    chef = std::make_unique<game::Player>();
    player = chef.get();
    form = Open<GuideUIForm>("GuideUIForm", "Low");
    ASSERT_NE(form, nullptr);
    form->UseGame(&game);
    // Tours are recorded instead of moving a camera, so tests can check both the point and the
    // hold time.
    form->UseCameraTour([this](engine::Vec3 p, float hold) { tours.emplace_back(p, hold); });
  }
  void TearDown() override {
    // Forms close while the player, camera and tables still exist. `player` is cleared before its
    // object is freed, and the camera manager and progress tables outlive the test, so they are
    // emptied too.
    ui->CloseAllLoadedUIForms();
    player = nullptr;
    chef.reset();
    game::CameraManager::Instance().MainCamera = nullptr;
    game::SetProgressTables({});
  }
  void LoadSteer(int rows) { LoadSteer(steerTables, rows); }
  void LoadSteer(game::testing::Tables& into, int rows) {
    std::vector<std::string> text;
    // Row i gets id i + 1 and the point (i, 0, i). Row 7, for example, has id 8 and x 7, so a
    // marker's x tells which row it came from.
    for (int i = 0; i < rows; ++i) text.push_back(std::to_string(i + 1) + "\tpoint\t" + std::to_string(i) + "|0|" + std::to_string(i));
    std::string joined;
    for (auto& t : text) joined += "\t" + t + "\n";
    ASSERT_TRUE(into.Service().LoadFromText("Steer", joined).ok);
    game::ProgressTables t;
    t.steer = into.Service().GetDataTable<game::TBSteer>();
    game::SetProgressTables(t);
  }
  // Fire queues the event, and the frame that follows delivers it, so the step has already changed
  // when this returns.
  void Send(CustomEventType type) {
    EventExtension::Fire(GameEntry::Event(), type, nullptr);
    Frames(1);
  }
  // Delivers within the call, without a frame and ahead of events that are still queued.
  void SendNow(CustomEventType type) { EventExtension::FireNow(GameEntry::Event(), type, nullptr); }
  // Analytics count from 1 while the stored step counts from 0, so showing step 8 is recorded as
  // 9.
  std::vector<int> AnalyticsSteps() const {
    std::vector<int> out;
    for (const auto& n : host.newbie) out.push_back(n.step);
    return out;
  }
  int Step() const { return Global::Instance().GuideStape(); }

  game::testing::Tables steerTables;
  engine::GameObject* cameraObject = nullptr;
  std::unique_ptr<game::Player> chef;
  GuideUIForm* form = nullptr;
  std::vector<std::pair<engine::Vec3, float>> tours;
};

// The tutorial has steps 0 to 9, so 10 and 11 have no ending event. Steps 0 and 1 share Unlock,
// which means two separate unlocks are needed to pass both.
TEST(StepEndingEvents, EachStepWaitsForItsOwnEvent) {
  using E = CustomEventType;
  const std::pair<int, std::optional<E>> table[] = {
      {0, E::Unlock},        {1, E::Unlock},     {2, E::GuideFishing}, {3, E::GuideTakeFishing},
      {4, E::GuidePutFishing}, {5, E::GuideCook}, {6, E::GuideEatEnd},  {7, E::GuideClean},
      {8, E::GuideCashing},  {9, E::GuideTakeMoney}, {10, std::nullopt}, {11, std::nullopt}};
  for (auto [step, event] : table) EXPECT_EQ(game::StepEndingEvent(step), event) << step;
}

TEST_F(GuideFormTest, NothingStartsBeforeTheLoadingScreenHasFinished) {
  // The form is open, but ShowGuild has not been sent, and frames alone must not start the
  // tutorial.
  Frames(3);
  EXPECT_TRUE(form->Arrows().empty());
  EXPECT_TRUE(host.newbie.empty());
}

TEST_F(GuideFormTest, AScriptedPlayWalksTheTenStepsOnce) {
  game.GameTime = 12.5;
  Global::Instance().AddCash(60, game::CostType::None);
  // Drops what the set-up and the added cash left in the host's records, so that the first entry
  // is the tutorial's own.
  host.ClearRecords();
  SendNow(CustomEventType::ShowGuild);
  ASSERT_EQ(host.newbie.size(), 1u);
  EXPECT_EQ(host.newbie[0].step, 1);
  EXPECT_EQ(host.newbie[0].cash, 60);
  EXPECT_FLOAT_EQ(host.newbie[0].seconds, 12.5f);
  ASSERT_NE(form->TutorialMarker(), nullptr);
  EXPECT_EQ(form->Arrows().count(GuideUIForm::kTutorialMarkerId), 1u);

  // The events of a real play, each sent (as their firers do) at the matching step, plus
  // repeats that must not skip the next step.
  Send(CustomEventType::Unlock);          // 0 -> 1
  Send(CustomEventType::Unlock);          // 1 -> 2
  Send(CustomEventType::GuideTakeFishing);  // not step 2's event
  EXPECT_EQ(Step(), 2);
  Send(CustomEventType::GuideFishing);    // 2 -> 3
  // Both events are queued for the same frame. The first ends step 3, and the second then meets
  // step 4, which waits for GuidePutFishing, so it is ignored.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GuideTakeFishing, nullptr);
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GuideTakeFishing, nullptr);
  Frames(1);                              // two takes in one frame: 3 -> 4 only
  EXPECT_EQ(Step(), 4);
  SendNow(CustomEventType::GuidePutFishing);  // 4 -> 5
  Send(CustomEventType::GuideCook);       // 5 -> 6
  EXPECT_EQ(form->TutorialMarker(), nullptr) << "step 6 has nothing to point at";
  EXPECT_TRUE(form->Arrows().empty());
  {
    engine::LogCapture log;
    // Step 7 points at a dining table, and this world has none. The step still begins and waits
    // for GuideClean, with only a log line in place of the marker.
    Send(CustomEventType::GuideEatEnd);  // 6 -> 7 (no table here: no marker)
    EXPECT_TRUE(form->Arrows().empty());
    EXPECT_TRUE(log.Contains("no dining table"));
  }
  Send(CustomEventType::GuideClean);      // 7 -> 8
  Send(CustomEventType::GuideCashing);    // 8 -> 9
  EXPECT_NE(form->TutorialMarker(), nullptr);
  // Step 9: the register's queued checkout event comes first and is not step 9's.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GuideCashing, nullptr);
  // The immediate event overtakes the queued GuideCashing and ends step 9. The queued one arrives
  // in the next frame at step 10, where it must change nothing.
  SendNow(CustomEventType::GuideTakeMoney);  // 9 -> 10
  Frames(1);
  EXPECT_EQ(Step(), 10);
  EXPECT_TRUE(form->Arrows().empty());
  Send(CustomEventType::GuideCashing);
  Send(CustomEventType::Unlock);
  EXPECT_EQ(Step(), 10) << "a finished tutorial counts nothing";

  // Ten entries with no repeats show that the ignored events reported nothing and that reaching
  // step 10 adds no eleventh report.
  EXPECT_EQ(AnalyticsSteps(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  ASSERT_EQ(tours.size(), 2u) << "tours at steps 0 and 1 only";
  // The tour points are steer rows 0 and 1, the same rows as the steps that asked for them.
  EXPECT_TRUE(engine::NearlyEqual(tours[0].first, {0, 0, 0}));
  EXPECT_TRUE(engine::NearlyEqual(tours[1].first, {1, 0, 1}));
  EXPECT_FLOAT_EQ(tours[1].second, 2);
  // A later loading screen shows and sends nothing.
  host.ClearRecords();
  SendNow(CustomEventType::ShowGuild);
  EXPECT_TRUE(host.newbie.empty());
  EXPECT_TRUE(form->Arrows().empty());
}

TEST_F(GuideFormTest, AnUnlockEndsAnyStepUpToTheLast) {
  // Each of these steps has an ending event of its own, and Unlock is accepted besides it. From 9
  // it leads to 10, which finishes the tutorial.
  for (int step : {2, 4, 6, 9}) {
    SCOPED_TRACE(step);
    // Setting the stored step shows nothing by itself; the ShowGuild after it makes the form take
    // up that step.
    Global::Instance().SetGuideStape(step);
    SendNow(CustomEventType::ShowGuild);
    Send(CustomEventType::Unlock);
    EXPECT_EQ(Step(), step + 1);
  }
}

TEST_F(GuideFormTest, ALoadingScreenEndingOnAShownStepKeepsOneMarker) {
  Global::Instance().SetGuideStape(4);
  SendNow(CustomEventType::ShowGuild);
  // The capture starts after the first showing, so a "registered twice" line could come only from
  // the second.
  engine::LogCapture log;
  SendNow(CustomEventType::ShowGuild);
  EXPECT_EQ(form->Arrows().size(), 1u);
  // The registered marker must be the very object the form holds. Otherwise the end of the step
  // would remove one and leave the other behind.
  EXPECT_EQ(form->Arrows().at(GuideUIForm::kTutorialMarkerId).get(), form->TutorialMarker());
  EXPECT_FALSE(log.Contains("registered twice"));
  SendNow(CustomEventType::GuidePutFishing);
  EXPECT_EQ(Step(), 5);
  EXPECT_EQ(form->Arrows().size(), 1u) << "the old step's marker went with it";
}

TEST_F(GuideFormTest, StepMarkersStandOnTheirSteerRows) {
  // Steps 8 and 9 take rows 7 and 8; row 6 is never used.
  for (auto [step, x] : std::initializer_list<std::pair<int, float>>{{3, 3}, {5, 5}, {8, 7}, {9, 8}}) {
    Global::Instance().SetGuideStape(step);
    SendNow(CustomEventType::ShowGuild);
    ASSERT_NE(form->TutorialMarker(), nullptr) << step;
    EXPECT_FLOAT_EQ(form->TutorialMarker()->targetPos.x, x) << step;
    // Removing the marker by hand keeps the next round from reading the one left by this round.
    form->RemoveArrow(GuideUIForm::kTutorialMarkerId);
  }
}

TEST_F(GuideFormTest, ATooShortSteerTableIsLoggedAndTheStepWaitsWithoutAMarker) {
  // The form from SetUp has already seen the nine rows, so a new one has to be opened to meet the
  // short table.
  ui->CloseAllLoadedUIForms();
  game::testing::Tables shortTables;
  LoadSteer(shortTables, 4);
  engine::LogCapture log;
  form = Open<GuideUIForm>("GuideUIForm", "Low");
  EXPECT_TRUE(log.Contains("Steer table has 4 rows"));
  // Step 8 needs row 7, and the table ends at row 3. Only the marker is lost: the step is still
  // reported as 9 and still ends on GuideCashing.
  Global::Instance().SetGuideStape(8);
  SendNow(CustomEventType::ShowGuild);
  EXPECT_EQ(form->TutorialMarker(), nullptr);
  EXPECT_EQ(AnalyticsSteps(), std::vector<int>{9});
  Send(CustomEventType::GuideCashing);
  EXPECT_EQ(Step(), 9);
}

TEST_F(GuideFormTest, StepThreesSignWaitsAndTheFishLandingRaisesTheMarker) {
  Global::Instance().SetGuideStape(3);
  // The point must be on screen for its sign: put it in front of the camera.
  SendNow(CustomEventType::ShowGuild);
  game::ArrowForTargetPos* marker = form->TutorialMarker();
  ASSERT_NE(marker, nullptr);
  // The origin lies at the centre of this camera's view, so the edge arrow stays hidden and only
  // the delay holds back the sign.
  marker->targetPos = {0, 0, 0};
  Frames(1);
  EXPECT_FALSE(marker->targetSign->gameObject().activeSelf());
  EXPECT_FALSE(marker->arrow->gameObject().activeSelf()) << "on screen: no edge arrow";
  // One frame and 1.3 s are still short of the 1.5 s delay. The 0.3 s that follow bring the total
  // to about 1.6 s.
  Seconds(1.3);
  EXPECT_FALSE(marker->targetSign->gameObject().activeSelf());
  Seconds(0.3);
  EXPECT_TRUE(marker->targetSign->gameObject().activeSelf()) << "after 1.5 s of game time";

  Send(CustomEventType::GuideFishingADD);
  Seconds(1);
  Send(CustomEventType::GuideFishingADD);  // a second raise from where the first has got to
  Seconds(2.5);
  // The second raise starts from the height reached after one second, not from a finished first
  // raise. The end is thus above a single raise of 0.16 and at most two, 0.32, with a small
  // allowance for rounding.
  EXPECT_GT(marker->targetPos.y, 0.16f);
  EXPECT_LE(marker->targetPos.y, 0.32f + 1e-4f);
  // Not step 3: no raise.
  Send(CustomEventType::GuideTakeFishing);
  // GuideTakeFishing has moved the tutorial to step 4, so this reads the new marker's height,
  // which a landing fish must leave alone.
  float y = form->TutorialMarker()->targetPos.y;
  Send(CustomEventType::GuideFishingADD);
  Seconds(2.5);
  EXPECT_FLOAT_EQ(form->TutorialMarker()->targetPos.y, y);
}

TEST_F(GuideFormTest, MarkersHideWhileAStagedPlayRunsAndComeBackAfter) {
  game::GuideManager::Instance().CreateArrow({0, 0, 0}, nullptr);
  Frames(1);
  EXPECT_TRUE(form->LayerShown());
  // True hides the whole marker layer and false brings it back, each seen after one frame.
  game::GamePlayManager::Instance().SetPlayerCanMove(true);
  Frames(1);
  EXPECT_FALSE(form->LayerShown());
  game::GamePlayManager::Instance().SetPlayerCanMove(false);
  Frames(1);
  EXPECT_TRUE(form->LayerShown());
  // ShowGuild was never sent here, so the first arrow is the one the guide manager created.
  EXPECT_TRUE(form->Arrows().begin()->second->targetSign->gameObject().activeSelf());
}

TEST_F(GuideFormTest, GuideManagerMarkersAreKeptByIdAndClearedOnASceneChange) {
  auto* target = engine::GameObject::Create("pad");
  game::GuideManager& guide = game::GuideManager::Instance();
  int hidden = 0;
  // The callback decides each frame whether the sign is hidden. It returns true here, so the sign
  // stays off while the 10 s progress keeps filling.
  int b1 = guide.CreateBubble(&target->transform(), "", [&] { ++hidden; return true; }, 10, nullptr);
  int a1 = guide.CreateArrow({0, 0, 0}, nullptr);
  guide.CreateArrow({1, 0, 0}, nullptr);
  EXPECT_EQ(form->Bubbles().size(), 1u);
  EXPECT_EQ(form->Arrows().size(), 2u);
  Seconds(5);
  const game::ImageForTarget& bubble = *form->Bubbles().at(b1);
  EXPECT_GT(hidden, 0) << "asked every frame while on screen";
  EXPECT_FALSE(bubble.targetSign->gameObject().activeSelf());
  ASSERT_TRUE(bubble._progress);
  // Five of ten seconds fill half the bar, with some slack for whole frames. Six more make 11 s,
  // and the fill must stop at 1.
  EXPECT_NEAR(bubble._progress->fillAmount, 0.5f, 0.02f);
  Seconds(6);
  EXPECT_FLOAT_EQ(bubble._progress->fillAmount, 1);
  guide.DestroyArrow(a1);
  // Removing the same id again, or an id that was never given out, must leave the other markers
  // alone.
  guide.DestroyArrow(a1);
  guide.DestroyBubble(99);
  EXPECT_EQ(form->Arrows().size(), 1u);
  // One arrow and the bubble are still registered at this point, so the scene change has both
  // kinds to clear.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::ChangeScene, nullptr, 2);
  Frames(1);
  EXPECT_TRUE(form->Arrows().empty());
  EXPECT_TRUE(form->Bubbles().empty());
}

TEST_F(GuideFormTest, OffScreenTargetsGetAnEdgeArrowAtTheBorder) {
  auto* far = engine::GameObject::Create("far");
  far->transform().SetPosition({500, 300, 40});  // far up and to the right
  game::GuideManager& guide = game::GuideManager::Instance();
  int id = guide.CreateBubble(&far->transform(), "", nullptr, 0, nullptr);
  // The last callback governs the edge arrow, whereas the third argument governs the sign.
  // Returning true keeps this bubble's arrow hidden although its target is off screen.
  int hiddenArrow = guide.CreateBubble(&far->transform(), "", nullptr, 0, [] { return true; });
  Frames(1);
  const game::ImageForTarget& b = *form->Bubbles().at(id);
  EXPECT_TRUE(b.arrow->gameObject().activeSelf());
  EXPECT_FALSE(b.targetSign->gameObject().activeSelf());
  ASSERT_TRUE(b.posTrans);
  // Both parts are positive because the target is beyond the upper right corner, so the pointer
  // sits on that corner of the arrow.
  EXPECT_FLOAT_EQ(b.posTrans->localPosition().x, 48);
  EXPECT_FLOAT_EQ(b.posTrans->localPosition().y, 48);
  engine::Vec2 size = b.arrow->size();
  engine::Vec2 at = b.arrow->anchoredPosition();
  // The arrow's centre stays half its size plus the offset away from the border. On a 960 by 540
  // screen, a 96 by 96 arrow with offsets 50 and 100 would stand at (862, 392).
  EXPECT_FLOAT_EQ(at.x, engine::Engine::Current().screenWidth - size.x / 2 - form->targetSignOffSetX);
  EXPECT_FLOAT_EQ(at.y, engine::Engine::Current().screenHeight - size.y / 2 - form->targetSignOffSetY);
  EXPECT_FALSE(form->Bubbles().at(hiddenArrow)->arrow->gameObject().activeSelf());
  // A target that goes away leaves its bubble registered and untouched.
  engine::Destroy(far);
  // Both bubbles follow the destroyed object, so this frame has to get past two targets that no
  // longer exist.
  Frames(1);
  EXPECT_EQ(form->Bubbles().size(), 2u);
}

}  // namespace
}  // namespace game_test
