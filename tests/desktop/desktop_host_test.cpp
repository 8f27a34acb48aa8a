/*
 * Checks a desktop host placed between the game's host calls and a scripted host, and the layout
 * of the video panel. A video request leaves a video open; a choice closes it and queues its
 * answers in the engine's inbox, and the next Frame hands them to the registered handler, which
 * gathers them in results. The other calls tried here reach the scripted host, whose journal and
 * set answers are compared. The overlay test needs no engine and works from window sizes alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/desktop_host.h"
#include "desktop/video_overlay.h"
#include "engine/engine.h"

using namespace engine;
using desktop::VideoChoice;

namespace {

struct DesktopHostTest : ::testing::Test {
  void SetUp() override {
    eng.SetHost(&host);
    eng.hostInbox().Register("AdManager", [this](const std::string& method, const std::string& text) {
      // Other method names leave results untouched, so the compared lists hold video answers
      // alone.
      if (method != "HandleShowReawrdResult") return false;
      results.push_back(text);
      return true;
    });
  }
  // Detaches the host while it still exists: members are destroyed after TearDown, host before
  // eng.
  void TearDown() override { eng.SetHost(nullptr); }
  void AskVideo() {
    // A stand-in script that would answer by itself must stay unused.
    scripted.SetDefaultScript("callJava", "ShowRewardVideoAd", {{"AdManager", "HandleShowReawrdResult", "AdSuccess", 0}});
    host.Call("callJava", {"ShowRewardVideoAd", "1"});
  }

  Engine eng;
  // Declaration order matters: the inbox must exist before the host and its script take it, and
  // scripted refers into the finished host.
  desktop::DesktopHost host{eng.hostInbox(), std::make_unique<ScriptedHost>(eng.hostInbox())};
  ScriptedHost& scripted = host.scripted();
  std::vector<std::string> results;
};

struct ChoiceCase {
  VideoChoice choice;
  std::vector<std::string> answers;
};

class DesktopHostChoiceTest : public DesktopHostTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DesktopHostChoiceTest, AnswersTheGameOnTheMainThreadAsTheHostWould) {
  EXPECT_EQ(host.CallBool("CallJavaDirect", {"IsAdRewardReady"}), true);
  AskVideo();
  ASSERT_TRUE(host.videoOpen());
  host.Choose(GetParam().choice);
  EXPECT_FALSE(host.videoOpen());
  EXPECT_TRUE(results.empty()) << "answers wait for the frame's inbound step";
  eng.Frame(0.02);
  EXPECT_EQ(results, GetParam().answers);
  // With the video already closed, a late choice must add no second set of answers, even after
  // another frame.
  host.Choose(VideoChoice::Watch);  // nothing open any more
  eng.Frame(0.02);
  EXPECT_EQ(results, GetParam().answers);
  EXPECT_EQ(scripted.HeldReplies(), 0u) << "the stand-in's own video script is not run";
}

INSTANTIATE_TEST_SUITE_P(Choices, DesktopHostChoiceTest,
                         ::testing::Values(ChoiceCase{VideoChoice::Watch, {"AdShow", "AdSuccess"}},
                                           ChoiceCase{VideoChoice::Fail, {"AdFail"}}, ChoiceCase{VideoChoice::Close, {}}));

TEST_F(DesktopHostTest, OtherCallsGoToTheScriptedHost) {
  scripted.AnswerString("GetChannelId", "Desktop");
  host.Call("callJava", {"showBanner", "10001"});
  EXPECT_FALSE(host.videoOpen());
  EXPECT_EQ(scripted.JournalLines().back(), "callJava(showBanner,10001)");
  EXPECT_EQ(host.CallString("GetChannelId"), "Desktop");
  // An empty optional says no answer was set up, which differs from an answer of zero or false.
  EXPECT_EQ(host.CallInt("GetVersionCode"), std::nullopt);
  EXPECT_EQ(host.CallBool("IsEnableGMTool"), std::nullopt);
}

TEST(VideoOverlayTest, ButtonsSitInsideThePanelAndHitOnlyTheirOwnRectangle) {
  // Landscape, tall portrait and large windows, so the layout is held to more than one shape.
  for (auto [w, h] : {std::pair{960, 540}, std::pair{400, 800}, std::pair{1920, 1080}}) {
    desktop::VideoOverlayLayout l = desktop::LayoutVideoOverlay(w, h);
    for (const desktop::Rect& b : {l.watch, l.fail, l.close}) {
      EXPECT_GE(b.x, l.panel.x);
      EXPECT_LE(b.x + b.w, l.panel.x + l.panel.w);
      EXPECT_LE(b.y + b.h, l.panel.y + l.panel.h);
    }
    auto centre = [](const desktop::Rect& r) { return std::pair{r.x + r.w / 2, r.y + r.h / 2}; };
    auto [wx, wy] = centre(l.watch);
    auto [fx, fy] = centre(l.fail);
    auto [cx, cy] = centre(l.close);
    EXPECT_EQ(desktop::HitVideoOverlay(l, wx, wy), VideoChoice::Watch);
    EXPECT_EQ(desktop::HitVideoOverlay(l, fx, fy), VideoChoice::Fail);
    EXPECT_EQ(desktop::HitVideoOverlay(l, cx, cy), VideoChoice::Close);
    EXPECT_EQ(desktop::HitVideoOverlay(l, l.panel.x + 2, l.panel.y + 2), std::nullopt) << "the panel itself";
    EXPECT_EQ(desktop::HitVideoOverlay(l, 1, 1), std::nullopt);
  }
}

}  // namespace
