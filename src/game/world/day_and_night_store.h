#pragma once
// The stored day-or-night half of each scene and the elapsed time of the half, shared by all
// scenes. Written to the settings store and saved at once.
namespace game {

class DayAndNightStore {
 public:
  static bool ReadIsDay(int sceneId);  // true when nothing is stored
  static int ReadDuration();           // 0 when nothing is stored
  static void Write(int sceneId, bool isDay, int wholeSeconds);
};

}  // namespace game
