#pragma once
// The layer numbers trigger areas test, looked up by name once.
namespace game {

class LayerTools {
 public:
  static int Player();
  static int UI();
  static int NPC();
};

}  // namespace game
