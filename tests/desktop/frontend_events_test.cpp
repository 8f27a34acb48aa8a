// The window's own events through a running front end, as SDL delivers them: WASD and arrow keys
// steer the stick, a mouse click on a button runs it once, F12 writes a shot into the shot folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop/frontend.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_test_util.h"
#include "kit/joystick/joystick.h"

namespace fs = std::filesystem;
using engine::Vec2;

namespace {

// Queues a key event for the front end's own event loop. SDL copies the event into its queue, so
// the local may go out of scope at once.
void Push(Uint32 type, SDL_Keycode key) {
  SDL_Event ev{};
  ev.type = type;
  ev.key.keysym.sym = key;
  ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&ev);
}

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event ev{};
  ev.type = type;
  ev.button.button = SDL_BUTTON_LEFT;
  ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  ev.button.x = x;
  ev.button.y = y;
  SDL_PushEvent(&ev);
}

// Gives each test a screen with one stick and one button, plus an empty shot folder. Play runs the
// real front end over that screen, and the tests inject SDL events from its render hook.
struct FrontendEventsTest : ::testing::Test {
  uitest::UiScreen ui;
  kit::Joystick* stick = nullptr;
  engine::Button* button = nullptr;
  fs::path dir;

  void SetUp() override {
    stick = ui.Widget<kit::Joystick>("Joystick", ui.canvasObject, {-200, -100}, {200, 200});
    stick->gameObject().AddComponent<engine::Image>();
    button = ui.Widget<engine::Button>("Button", ui.canvasObject, {300, 150}, {120, 60});  // window 720..840 x 90..150
    button->gameObject().AddComponent<engine::Image>();
    // The process id keeps test processes running side by side out of each other's folder;
    // clearing it first drops shots left by an earlier run, which would upset the count.
    dir = fs::temp_directory_path() / ("ladle_frontend_events_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Plays `frames` offscreen frames; `onFrame(n)` runs as frame n is drawn (events it pushes are
  // read before the next frame).
  void Play(int frames, const std::function<void(int)>& onFrame) {
    desktop::FrontendConfig cfg;
    cfg.frames = frames;
    cfg.screenshotDir = dir.string();
    int n = 0;
    int hook = ui.engine.AddRenderHook([&](double, double) { onFrame(n++); });
    std::string error;
    EXPECT_EQ(desktop::RunFrontend(ui.engine, cfg, error), desktop::RunResult::Ok) << error;
    // The hook captures n and onFrame by reference, so it must be gone before Play returns and a
    // later Play adds its own.
    ui.engine.RemoveHook(hook);
  }
};

TEST_F(FrontendEventsTest, MoveKeysSteerTheStickWhileHeld) {
  struct Case {
    std::vector<SDL_Keycode> keys;
    Vec2 expected;
  };
  // Two keys at right angles give a unit vector, not (1, 1): each part is the square root of 0.5,
  // about 0.707.
  const float d = std::sqrt(0.5f);
  // Covers letters, arrows and diagonals; the E key is no move key and must leave the stick at
  // rest.
  for (const Case& c : {Case{{SDLK_d}, {1, 0}}, Case{{SDLK_w, SDLK_a}, {-d, d}}, Case{{SDLK_DOWN}, {0, -1}},
                        Case{{SDLK_RIGHT, SDLK_UP}, {d, d}}, Case{{SDLK_e}, {0, 0}}}) {
    // No stick direction reaches 9, so a callback that never sampled the stick fails the checks
    // below.
    Vec2 held{9, 9}, after{9, 9};
    Play(5, [&](int frame) {
      if (frame == 0)
        for (SDL_Keycode k : c.keys) Push(SDL_KEYDOWN, k);
      // Keys pushed in frame 0 are read before frame 1, so the stick has settled by frame 2. The
      // releases pushed here are read before frame 3, and frame 4 sees the stick at rest.
      if (frame == 2) {
        held = stick->Direction();
        for (SDL_Keycode k : c.keys) Push(SDL_KEYUP, k);
      }
      if (frame == 4) after = stick->Direction();
    });
    EXPECT_NEAR(held.x, c.expected.x, 1e-3f) << c.keys[0];
    EXPECT_NEAR(held.y, c.expected.y, 1e-3f) << c.keys[0];
    EXPECT_EQ(after, (Vec2{})) << "let go with the keys";
  }
}

TEST_F(FrontendEventsTest, AMouseClickOnAButtonRunsItOnceAndF12WritesAShot) {
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Press and release go in separate frames, so each is handled on its own. The last push is in
  // frame 4, which leaves three more frames to read F12 and write the shot.
  Play(8, [&](int frame) {
    if (frame == 0) PushMouse(SDL_MOUSEBUTTONDOWN, 780, 120);
    if (frame == 1) PushMouse(SDL_MOUSEBUTTONUP, 780, 120);
    if (frame == 2) PushMouse(SDL_MOUSEBUTTONDOWN, 700, 120);  // beside it
    if (frame == 3) PushMouse(SDL_MOUSEBUTTONUP, 700, 120);
    if (frame == 4) Push(SDL_KEYDOWN, SDLK_F12);
  });
  EXPECT_EQ(clicks, 1);
  std::vector<fs::path> shots;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".png" && e.path().filename().string().rfind("ladle-", 0) == 0) shots.push_back(e.path());
  EXPECT_EQ(shots.size(), 1u) << "F12 writes one shot into the shot folder";
}

}  // namespace
