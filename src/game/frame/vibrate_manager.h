#pragma once
// Short haptic pulses on events the player should feel, only while vibration is switched on. The
// switch is stored as "Player.Vibrate".
#include <memory>

namespace game {

enum class VibrateType : int {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

class VibrateManager {
 public:
  static constexpr const char* kStoreKey = "Player.Vibrate";

  static VibrateManager& Instance();
  // Tests only: the next Instance() makes a new one.
  static void ResetForTests();

  // Reads the stored switch (on when nothing is stored).
  void Init();
  bool Vibrate() const { return _vibrate; }
  // Stores the switch and saves at once.
  void SetVibrate(bool on);

  void HapticVibrate(VibrateType type);
  void SimpleVibrate();

 private:
  static std::unique_ptr<VibrateManager>& Slot();
  bool _vibrate = true;
};

}  // namespace game
