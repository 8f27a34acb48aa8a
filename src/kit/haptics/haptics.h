#pragma once
// Haptic pulses. Headless they are only recorded; the desktop front end may listen and log them.
#include <functional>
#include <vector>

namespace engine { class Engine; }

namespace kit {

// Typed patterns: 0 selection, 1 success, 2 warning, 3 failure, 4 light, 5 medium, 6 heavy,
// 7 rigid, 8 soft impact, 9 none. Plain vibrations are recorded as kPlainVibration.
constexpr int kHapticTypeCount = 10;
constexpr int kPlainVibration = -1;
constexpr int kHapticNone = 9;

struct HapticPulse {
  int type = 0;
  double realTime = 0;  // engine unscaled time of the pulse
};

class Haptics {
 public:
  explicit Haptics(engine::Engine& engine) : engine_(engine) {}
  static Haptics& Of(engine::Engine& engine);
  static Haptics& Current();

  // A typed pulse (9 plays nothing); a type outside 0..9 is logged and ignored (false).
  bool Play(int type);
  // A plain device vibration.
  void Vibrate();

  const std::vector<HapticPulse>& pulses() const { return pulses_; }
  void Clear() { pulses_.clear(); }
  // Called with every recorded pulse (the desktop logs them).
  std::function<void(const HapticPulse&)> onPulse;

  void OnFrameHook(double, double) {}

 private:
  void Record(int type);
  engine::Engine& engine_;
  std::vector<HapticPulse> pulses_;
};

}  // namespace kit
