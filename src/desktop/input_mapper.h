#pragma once
// Window input into engine::Input: the mouse (and touches, which SDL also reports as the mouse) as
// pointer 0 in bottom-up drawable pixels, keys by their codes, and the arrow/WASD keys as the
// on-screen stick's direction.
namespace engine {
class Engine;
}

namespace desktop {

enum class MoveKey { Up, Down, Left, Right };

class InputMapper {
 public:
  explicit InputMapper(engine::Engine& eng) : eng_(eng) {}

  // Window size in points and drawable size in pixels (they differ on HiDPI screens).
  void SetSizes(int windowW, int windowH, int drawableW, int drawableH);

  // Window points, origin top left.
  void PointerDown(float x, float y);
  void PointerMove(float x, float y);
  void PointerUp(float x, float y);
  void Key(int code, bool down);
  void Move(MoveKey key, bool down);
  // Focus lost: nothing stays held.
  void ReleaseAll();

  // Before each frame: the held move keys steer the first live joystick (and let go of it when
  // released). A finger on the stick wins over the keys.
  void ApplyMoveKeys();

 private:
  float ToScreenX(float x) const;
  float ToScreenY(float y) const;

  engine::Engine& eng_;
  float sx_ = 1, sy_ = 1;
  int drawableH_ = 540;
  bool held_[4] = {false, false, false, false};
  bool steering_ = false;
};

}  // namespace desktop
