#pragma once
// The game's button: press and release hooks, and clicks closer than `_interval` seconds of game
// time to the last accepted one are dropped whole (no listener, no click sound).
#include <functional>

#include "engine/ui/button.h"

namespace game {

class GMButton : public engine::Button {
 public:
  static constexpr int kClickSoundId = 9;

  std::function<void()> OnDown;
  std::function<void()> OnUp;
  float _interval = 0.3f;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

 private:
  double _timer = 0;
};

}  // namespace game
