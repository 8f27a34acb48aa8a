#pragma once
// A late-game profile booted from the shipped content through the real start-up chain: every pad
// of both streets bought (staff hired, levels raised) the way the developer panel rebuilds
// progress, cash to spend, and the chosen street entered over the map. The benchmarks that play a
// street start from here; one game is live at a time.
#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "game/app/application.h"

namespace game {
class Player;
class Scene;
}  // namespace game

namespace bench {

// Who walks the street now.
struct Cast {
  int guests = 0, staff = 0, viewers = 0, thieves = 0, grasshoppers = 0;
};

class LateGame {
 public:
  LateGame();
  ~LateGame();
  // Boots and enters `sceneId` (1 or 2); false with Error() when the chain stops short.
  bool Enter(int sceneId);
  const std::string& Error() const { return error_; }

  game::Application& App() { return *app_; }
  game::Scene& Street() { return *scene_; }
  game::Player& Chef() { return *player_; }

  // Game time at `speed` (1 = the normal 60 fps frame).
  void Seconds(double gameSeconds, double speed = 1);
  bool Until(const std::function<bool()>& done, double gameSeconds, double speed = 1);
  // The chef put down at `at` and left standing, as the tests' stick does for pads.
  void StandAt(engine::Vec3 at);
  Cast Count() const;

 private:
  bool WaitForStreet(int sceneId);
  void SwitchTo(int sceneId);

  std::unique_ptr<game::Application> app_;
  game::Scene* scene_ = nullptr;
  game::Player* player_ = nullptr;
  std::string error_;
};

}  // namespace bench
