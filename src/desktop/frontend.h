#pragma once
// The desktop front end: a window with a GL 3.3 context that plays an engine at the display's rate
// and draws it after every frame.
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace desktop {

class DesktopHost;

struct FrontendConfig {
  std::string title = "ladle";
  int width = 960, height = 540;
  // 0: play until the window is closed. N: render N frames of 1/60 s offscreen (no display needed),
  // then stop as if closed.
  int frames = 0;
  std::string screenshotPath;  // written from the last frame of an offscreen run
  std::string screenshotDir;   // where F12 puts its shots
  DesktopHost* host = nullptr;  // shows its rewarded-video overlay when set
  std::string contentRoot = ".";  // sprites are looked up under it
  std::function<void()> quit;     // how the game is stopped (default: SendApplicationQuit)
  // Offscreen runs only: when set, the N frames are counted from the first frame on which it holds
  // (the game in play rather than still starting up), so a shot does not depend on how long start-up
  // took. Until then the frames are played undrawn, at most `maxWaitFrames`; past that the run fails.
  std::function<bool()> inPlay;
  int maxWaitFrames = 3600;
  // Called before every frame (a bot's turn); false ends the run as if the window were closed.
  std::function<bool()> beforeFrame;
};

enum class RunResult { Ok, NoDisplay, Failed };

// Whether a window (or, for offscreen runs, the offscreen surface) can be had at all, asked before
// the game boots so a machine without a display can run headless instead.
bool VideoAvailable(const FrontendConfig& config, std::string& error);

// What the window system may tell a running front end; posted as it would send them (tests, tools).
enum class WindowEvent { Minimised, Restored, FocusLost, FocusGained, Close };
// False when it could not be queued (no front end running).
bool PostWindowEvent(WindowEvent event);

// Plays `eng` until quit. NoDisplay: no window could be opened (nothing was sent to the game);
// Failed: the window opened but GL or the screenshot failed, or the game never came into play.
// `error` says why.
RunResult RunFrontend(engine::Engine& eng, const FrontendConfig& config, std::string& error);

}  // namespace desktop
