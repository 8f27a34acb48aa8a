#include <gtest/gtest.h>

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
  desktop::FrontendConfig cfg;
  cfg.width = 64;
  cfg.height = 36;
  cfg.frames = 3;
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
