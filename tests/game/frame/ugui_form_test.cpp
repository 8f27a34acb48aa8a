/*
 * Checks the base form of the user interface, the named groups it opens in, and the button that
 * drops clicks coming too fast. A form gets its sorting depth from its group, its position there
 * and its template's own order, and nested canvases shift along with it. Closing fades the form
 * over game time and then hands the instance back for reuse, so the tests advance the clock with
 * Run and look at alpha, open state and the count of free instances.
 */
#include "game/frame/ugui_form.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/frame/gm_button.h"
#include "game/frame/ui_extension.h"
#include "game/frame/ui_group_names.h"

namespace {

using game::UGuiForm;

class UGuiFormTest : public game_test::FrameUiTest {
 protected:
  UGuiFormTest() : FrameUiTest(std::string(LADLE_FIXTURES_DIR) + "/frame_ui") {}
  UGuiForm* OpenDepthForm(const std::string& group = "Default") { return Open<UGuiForm>("DepthForm", group); }
  // The path must lead to an existing child with a Canvas, as neither lookup is checked.
  static int Order(UGuiForm& form, const std::string& path) {
    return form.transform().Find(path)->gameObject().GetComponent<engine::Canvas>()->sortingOrder;
  }
};

TEST_F(UGuiFormTest, InitAddsWhatTheTemplateLacksAndStretchesTheRoot) {
  UGuiForm* form = OpenDepthForm();
  ASSERT_NE(form, nullptr);
  engine::GameObject& root = form->gameObject();
  ASSERT_NE(root.GetComponent<engine::CanvasGroup>(), nullptr);
  EXPECT_NE(root.GetComponent<engine::GraphicRaycaster>(), nullptr);
  EXPECT_TRUE(root.GetComponent<engine::Canvas>()->overrideSorting);
  // The order set in the template's canvas; it is the last term of each depth checked in the next
  // test.
  EXPECT_EQ(form->OriginalDepth, 5);
  auto* rect = root.GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchorMin(), engine::Vec2(0, 0));
  EXPECT_EQ(rect->anchorMax(), engine::Vec2(1, 1));
  EXPECT_EQ(rect->sizeDelta(), engine::Vec2(0, 0));
  EXPECT_FLOAT_EQ(form->canvasGroup()->alpha, 1) << "no fade-in";
}

TEST_F(UGuiFormTest, DepthFollowsGroupAndPositionAndNestedCanvasesKeepTheirDistance) {
  UGuiForm* first = OpenDepthForm();
  // 2000 for the group, 100 for position 1 and 5 from the template. Inner lies 2 above the root
  // and Hidden/Deep 2 below it, and those distances hold wherever the form moves.
  EXPECT_EQ(first->Depth(), 2105);
  EXPECT_EQ(Order(*first, "Inner"), 2107);
  EXPECT_EQ(Order(*first, "Hidden/Deep"), 2103) << "inactive canvases move too";

  UGuiForm* second = OpenDepthForm();
  ASSERT_NE(second, first);
  // Position 2 in the same group adds another 100.
  EXPECT_EQ(second->Depth(), 2205);
  EXPECT_EQ(Order(*second, "Inner"), 2207);

  first->Close(true);
  EXPECT_EQ(second->Depth(), 2105) << "moved down to position 1";
  EXPECT_EQ(Order(*second, "Inner"), 2107);

  UGuiForm* top = OpenDepthForm("Top");
  // Positions are counted per group: this form is first in Top, so 5000 + 100 + 5.
  EXPECT_EQ(top->Depth(), 5105);
}

TEST_F(UGuiFormTest, GroupCanvasesSitAtAThousandTimesTheirDepth) {
  Step();
  for (fw::UIGroup* group : ui->GetAllUIGroups()) {
    auto* canvas = group->Object()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr) << group->Name();
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 1000 * group->Depth()) << group->Name();
    EXPECT_NE(group->Object()->GetComponent<engine::GraphicRaycaster>(), nullptr);
  }
}

TEST_F(UGuiFormTest, CloseFadesOverThreeTenthsOfGameTimeThenCloses) {
  UGuiForm* form = OpenDepthForm();
  form->Close();
  // Half of the 0.3 s fade, so alpha is near 0.5; the bounds are wide to allow for whole frames.
  // The next run takes the total to 0.35 s.
  Run(0.15);
  EXPECT_TRUE(IsOpen("DepthForm"));
  EXPECT_GT(form->canvasGroup()->alpha, 0.2f);
  EXPECT_LT(form->canvasGroup()->alpha, 0.7f);
  Run(0.2);
  EXPECT_FALSE(IsOpen("DepthForm"));
  // The pointer is still valid after closing because the instance is kept for reuse.
  EXPECT_FLOAT_EQ(form->canvasGroup()->alpha, 0);

  // Reopened, the kept instance is at full alpha at once.
  EXPECT_EQ(OpenDepthForm(), form);
  EXPECT_FLOAT_EQ(form->canvasGroup()->alpha, 1);
}

TEST_F(UGuiFormTest, CloseTwiceRestartsTheFadeFromTheAlphaReached) {
  UGuiForm* form = OpenDepthForm();
  form->Close();
  Run(0.2);
  float reached = form->canvasGroup()->alpha;
  ASSERT_LT(reached, 0.6f);
  form->Close();
  Run(0.2);
  // 0.4 s have passed since the first call, so a first fade still running would have closed the
  // form by now.
  EXPECT_TRUE(IsOpen("DepthForm")) << "0.3 s from the second call";
  EXPECT_LT(form->canvasGroup()->alpha, reached);
  Run(0.15);
  EXPECT_FALSE(IsOpen("DepthForm"));
  // Closing puts the instance among the free ones, so a count of one shows that two calls to Close
  // released it a single time.
  EXPECT_EQ(ui->FreeInstanceCount(game::AssetUtility::GetUIFormAsset("DepthForm")), 1u) << "closed once";
}

TEST_F(UGuiFormTest, CloseAtOnceDuringAFadeStopsItAndCloses) {
  UGuiForm* form = OpenDepthForm();
  form->Close();
  Run(0.1);
  form->Close(true);
  EXPECT_FALSE(IsOpen("DepthForm"));
  // Runs past the 0.2 s the fade had left, so that a fade still alive would have closed the form a
  // second time.
  Run(0.5);
  EXPECT_EQ(ui->FreeInstanceCount(game::AssetUtility::GetUIFormAsset("DepthForm")), 1u);
  EXPECT_EQ(OpenDepthForm(), form);
  Run(0.5);
  EXPECT_TRUE(IsOpen("DepthForm")) << "the stopped fade does not close the reopened form";
}

TEST_F(UGuiFormTest, AFadeHoldsWhileTheGameIsStopped) {
  UGuiForm* form = OpenDepthForm();
  form->Close();
  Run(0.1);
  engine.SetTimeScale(0);
  float held = form->canvasGroup()->alpha;
  Run(2);
  EXPECT_TRUE(IsOpen("DepthForm"));
  EXPECT_FLOAT_EQ(form->canvasGroup()->alpha, held);
  engine.SetTimeScale(1);
  // The fade had used 0.1 s before the stop and needs only 0.2 s more, so the stopped time did not
  // count.
  Run(0.3);
  EXPECT_FALSE(IsOpen("DepthForm"));
}

TEST(UIGroupNames, NamesAndPositions) {
  EXPECT_EQ(game::UIGroupNames::NameToIndex("Tip"), 4);
  EXPECT_EQ(game::UIGroupNames::NameToIndex("Low"), 1);
  // Names are matched by case. Positions run from 1 to 5, and 0 and 6 on either side give an empty
  // name.
  EXPECT_EQ(game::UIGroupNames::NameToIndex("tip"), -1);
  EXPECT_EQ(game::UIGroupNames::IndexToName(0), "");
  EXPECT_EQ(game::UIGroupNames::IndexToName(6), "");
  EXPECT_EQ(game::UIGroupNames::IndexToName(5), "Top");
  std::vector<std::string> configured;
  for (const auto& g : fw::DefaultUIGroups()) configured.push_back(g.name);
  // The order matters as well as the names, since a group's position is its index in this list.
  EXPECT_EQ(configured, std::vector<std::string>(game::UIGroupNames::groups.begin(), game::UIGroupNames::groups.end()));
}

TEST_F(UGuiFormTest, UIExtensionFindsChildComponentsAndFadesAtZeroDurationAtOnce) {
  UGuiForm* form = OpenDepthForm();
  EXPECT_NE(game::UIExtension::GetComponent<engine::Canvas>(form->transform(), "Hidden/Deep"), nullptr);
  // A missing child gives null, just as a missing component would, so one check covers both.
  EXPECT_EQ(game::UIExtension::GetComponent<engine::Canvas>(form->transform(), "Nope/Deep"), nullptr);
  // No frame is run before the check: with a duration of 0 the alpha is set before StartRoutine
  // returns.
  form->StartRoutine(game::UIExtension::FadeToAlpha(form->canvasGroup(), 0.25f, 0));
  EXPECT_FLOAT_EQ(form->canvasGroup()->alpha, 0.25f);
}

class GMButtonTest : public game_test::FrameUiTest {
 protected:
  GMButtonTest() {
    button = engine::GameObject::Create("Button")->AddComponent<game::GMButton>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  void Click() {
    engine::PointerEventData e;
    button->OnPointerClick(e);
  }
  size_t ClickSounds() const {
    size_t n = 0;
    // Adds 1 for each match. Only sounds still playing are counted, so this is not a total of all
    // clicks so far.
    for (const auto& s : sound->GetPlayingSounds()) n += s.assetPath == "Assets/GameAssets/Sounds/click.ogg";
    return n;
  }
  game::GMButton* button = nullptr;
  int clicks = 0;
};

TEST_F(GMButtonTest, ClicksWithinTheIntervalAreDroppedWhole) {
  Click();
  EXPECT_EQ(clicks, 0) << "the first click of the run, before 0.3 s";
  EXPECT_EQ(ClickSounds(), 0u);
  Run(0.3);
  Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ClickSounds(), 1u);
  EXPECT_EQ(sound->GetPlayingSounds().back().group, "Scene");
  Run(0.2);
  Click();
  EXPECT_EQ(clicks, 1) << "0.2 s later: no listener";
  EXPECT_EQ(ClickSounds(), 1u) << "and no sound";
  // 0.32 s after the accepted click but only 0.12 s after the dropped one: a dropped click does
  // not restart the interval.
  Run(0.12);
  Click();
  EXPECT_EQ(clicks, 2);
}

TEST_F(GMButtonTest, TheGuardRunsOnGameTime) {
  // Gets past the interval that also applies from the start of the run, or the first click would
  // be dropped.
  Run(0.3);
  Click();
  ASSERT_EQ(clicks, 1);
  engine.SetTimeScale(2);
  Run(0.17);
  Click();
  EXPECT_EQ(clicks, 2) << "0.17 s of real time is 0.34 s of game time at double speed";
  engine.SetTimeScale(0);
  Run(5);
  Click();
  EXPECT_EQ(clicks, 2) << "no game time passes while the game is stopped";
}

TEST_F(GMButtonTest, PressAndReleaseHooks) {
  std::vector<std::string> calls;
  button->OnDown = [&] { calls.push_back("down"); };
  button->OnUp = [&] { calls.push_back("up"); };
  engine::PointerEventData e;
  // No time has passed yet, and a click now would be dropped; the press and release hooks are not
  // held back by the interval.
  button->OnPointerDown(e);
  EXPECT_TRUE(button->isPressed());
  button->OnPointerUp(e);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
