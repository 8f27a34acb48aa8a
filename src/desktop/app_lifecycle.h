#pragma once
// Turns window happenings into the application's lifecycle messages, each transition once: a window
// hidden or out of focus is the game in the background, closing it is the game quitting.
#include <functional>

namespace engine {
class Engine;
}

namespace desktop {

class AppLifecycle {
 public:
  // `quit` stops the game (default: the engine's SendApplicationQuit); an application with its own
  // shutdown passes that instead, so the game hears of quitting once.
  explicit AppLifecycle(engine::Engine& eng, std::function<void()> quit = {}) : eng_(eng), quitFn_(std::move(quit)) {}

  void Background();  // SendApplicationPause(true) unless already in the background
  void Foreground();  // SendApplicationPause(false) when coming back
  // The quit function once; the loop stops after it.
  void Quit();

  bool inBackground() const { return background_; }
  bool quitting() const { return quit_; }

 private:
  engine::Engine& eng_;
  std::function<void()> quitFn_;
  bool background_ = false;
  bool quit_ = false;
};

}  // namespace desktop
