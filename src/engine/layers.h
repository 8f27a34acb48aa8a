#pragma once
// Layer names and numbers, and which layers' colliders meet in the trigger pass.
#include <string>

namespace engine {

class Layers {
 public:
  static constexpr int kMaxLayers = 32;
  // "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5, then "Player", "NPC", "Ground".
  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);         // "" when unknown
  // Adds a named layer in the first free slot (or returns the existing one).
  static int Define(const std::string& name);
  static int Mask(const std::string& name);  // 0 when unknown
  static bool Collides(int a, int b);
  static void SetCollides(int a, int b, bool value);
  static void ResetToDefaults();
};

}  // namespace engine
