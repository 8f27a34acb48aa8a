#pragma once
// Counts the side activities that pay nothing of their own cost type, as a player sees them start:
// a fireworks buff lighting up, a grasshopper wave arriving, the big fish taken from the fish car;
// and the thieves that came and those that got the bills (a catch or the detective's pay-out has
// its own cost type).
namespace game {
class Game;
}

namespace autoplay {

struct ActivityCounts {
  int fireworks = 0;         // buffs started
  int grasshopperWaves = 0;  // waves that came into the street
  int bigFish = 0;           // big fish taken from the fish car
  int thieves = 0;           // thieves that came into the street
  int thefts = 0;            // of them, those that got the counter's bills
  int escapes = 0;           // of those, the ones that went off with them uncaught
  bool operator==(const ActivityCounts&) const = default;
};

class ActivityWatch {
 public:
  // After every frame, at game time `now` (seconds).
  void Frame(const game::Game& game, double now);
  const ActivityCounts& Counts() const { return counts_; }

 private:
  ActivityCounts counts_;
  bool buff_ = false;
  bool wave_ = false;
  bool bigFish_ = false;
  const void* thief_ = nullptr;  // the thief in the street, as last seen
  bool theft_ = false;           // it holds the bills
  bool caught_ = false;          // the net holds it
  double nextBuffLook_ = 0;  // the buff is looked for once a game second: it lasts a minute
};

}  // namespace autoplay
