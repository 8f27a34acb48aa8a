#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/app_lifecycle.h"
#include "desktop/frontend.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"

using namespace engine;

namespace {

struct Recorder : Component {
  std::vector<std::string> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { calls.push_back("quit"); }
};

// A tiny offscreen run of `frames` frames.
desktop::FrontendConfig Offscreen(int frames) {
  desktop::FrontendConfig cfg;
  cfg.width = 64;
  cfg.height = 36;
  cfg.frames = frames;
  return cfg;
}

// Minimise and focus loss often arrive together; the game must save once per trip, not twice.
TEST(AppLifecycleTest, SendsEachTransitionOnceAndNothingAfterQuit) {
  Engine eng;
  auto* rec = GameObject::Create("Rec")->AddComponent<Recorder>();
  eng.Frame(0);
  desktop::AppLifecycle life(eng);
  life.Foreground();  // already in front: nothing
  life.Background();
  life.Background();
  life.Foreground();
  life.Foreground();
  life.Background();
  life.Quit();
  life.Quit();
  life.Foreground();
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"pause", "resume", "pause", "quit"}));
  EXPECT_TRUE(life.quitting());
}

// The end of an offscreen run is the window closing: the game stops exactly once, through the
// application's own quit when it has one.
TEST(AppLifecycleTest, TheEndOfARunQuitsTheGameOnceThroughTheGivenQuit) {
  Engine eng;
  auto* rec = GameObject::Create("Rec")->AddComponent<Recorder>();
  desktop::FrontendConfig cfg = Offscreen(3);
  std::string error;
  ASSERT_EQ(desktop::RunFrontend(eng, cfg, error), desktop::RunResult::Ok) << error;
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"quit"}));
  EXPECT_EQ(eng.frameCount(), 3u);

  int appQuits = 0;
  cfg.quit = [&] {
    ++appQuits;
    eng.SendApplicationQuit();
  };
  rec->calls.clear();
  ASSERT_EQ(desktop::RunFrontend(eng, cfg, error), desktop::RunResult::Ok) << error;
  EXPECT_EQ(appQuits, 1);
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"quit"}));
}

}  // namespace

namespace {

// A shot of the game is taken a set time into play, not a set time after launch: the frames before
// the game is in play do not count, and a game that never gets there fails the run instead of
// shooting the loading screen.
TEST(FrontendInPlayTest, OffscreenFramesCountFromTheGameInPlay) {
  struct Case {
    int readyAfter;  // frames played before the game is in play
    int maxWait;
    desktop::RunResult result;
    uint64_t frames;  // the engine's frames when the run ends
  };
  for (const Case& c : {Case{0, 10, desktop::RunResult::Ok, 3}, Case{5, 10, desktop::RunResult::Ok, 8},
                        Case{50, 10, desktop::RunResult::Failed, 10}}) {
    Engine eng;
    auto* rec = GameObject::Create("Rec")->AddComponent<Recorder>();
    desktop::FrontendConfig cfg = Offscreen(3);
    cfg.maxWaitFrames = c.maxWait;
    cfg.inPlay = [&] { return eng.frameCount() >= static_cast<uint64_t>(c.readyAfter); };
    std::string error;
    EXPECT_EQ(desktop::RunFrontend(eng, cfg, error), c.result) << c.readyAfter << ": " << error;
    EXPECT_EQ(eng.frameCount(), c.frames) << c.readyAfter;
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"quit"})) << "the game stops either way";
    if (c.result == desktop::RunResult::Failed) {
      EXPECT_NE(error.find("not in play"), std::string::npos) << error;
    }
  }
}

}  // namespace
