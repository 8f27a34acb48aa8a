#pragma once
// Turns window happenings into the application's lifecycle messages, each transition once: a window
// hidden or out of focus is the game in the background, closing it is the game quitting.
namespace engine {
class Engine;
}

namespace desktop {

class AppLifecycle {
 public:
  explicit AppLifecycle(engine::Engine& eng) : eng_(eng) {}

  void Background();  // SendApplicationPause(true) unless already in the background
  void Foreground();  // SendApplicationPause(false) when coming back
  // SendApplicationQuit once; the loop stops after it.
  void Quit();

  bool inBackground() const { return background_; }
  bool quitting() const { return quit_; }

 private:
  engine::Engine& eng_;
  bool background_ = false;
  bool quit_ = false;
};

}  // namespace desktop
