#pragma once
// The sunbathing play: the pad's use lays the chef on the deck chair and eases the game speed up
// to the row's TimeScale for the row's Duration in real seconds, then back to 1; a pop-up offers
// the latest unlock's sunbath pay, paid when it is closed. Nothing is stored: a sleep cut by the
// scene's end is undone (speed 1, the chef back on its feet) and pays nothing.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "game/activities/play_steps.h"
#include "game/progress/gain_revenue_data.h"
#include "game/progress/play_activity.h"

namespace engine {
class Transform;
}

namespace game {

class SimpleEffect;
class TrrigerBehaiver;

class Sunbathing : public engine::Component, public IPlayActivity {
 public:
  static constexpr int kPlayRow = 4;
  static constexpr float kAddSpeedSeconds = 1;

  Sunbathing() = default;
  Sunbathing(const Sunbathing& other) : engine::Component(other) {}

  // Opens the earnings pop-up; unset: "GainRevenueUI". Tests record the openings here.
  std::function<void(const GainRevenueData&)> openGainRevenue;

  float CurrentSleepTimer = 0;  // real seconds of the fast phase so far

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // The pad's success action.
  void EnterGameStart();
  // Ends the fast phase (its time ran out, or the skip button with isJump true); acts only once,
  // and only while the fast phase runs.
  void EnterGameOver(bool isJump);
  // One frame of the fast phase (real seconds).
  void Tick(float realDt);
  bool InFastPhase() const { return _isGameStart; }
  bool Busy() const { return _busy; }
  float SleepTime() const { return _sleeptime; }

 private:
  void Setup();
  void LieDown();
  void WakeUp();
  void SpeedTo(float to, std::function<void()> done);
  void Undo();

  engine::Handle<engine::Transform> _bathPoint;
  engine::Handle<engine::Transform> _liePoint;
  engine::Handle<engine::Transform> _zzzPoint;
  engine::Handle<TrrigerBehaiver> _tradeArea;
  engine::Handle<SimpleEffect> _simpleEffect;
  PlaySteps _steps;
  float _sleeptime = 0;
  float _speedAdd = 1;
  bool _isGameStart = false;
  bool _busy = false;  // from the pad's use to the pop-up
  int _bubbleId = -1;
  bool _started = false;
  bool _startRan = false;
};

// The reward: the latest bought unlock's SunbathPrice, 100 without one.
int SunbathReward();

}  // namespace game
