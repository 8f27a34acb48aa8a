#pragma once
// The fireworks play: the pad's use runs a short launch (the chef runs to the launch point and
// lights the rockets while the camera shows them), then a timed buff raises the scene's food and
// offline multipliers; every checkout during it adds to a bonus that a pop-up reports at its end.
// The buff's time left and bonus are stored per scene at its start, at each pause and at the
// scene's end, so a buff survives leaving the scene or a kill.
#include <cstdint>
#include <string>

#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "game/activities/play_steps.h"
#include "game/progress/gain_revenue_data.h"
#include "game/progress/play_activity.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class TrrigerBehaiver;

class Fireworks : public engine::Component, public IPlayActivity {
 public:
  static constexpr int kPlayRow = 5;
  static constexpr int kTipBuff = 97;
  static constexpr int kLaunchSound = 32;
  static constexpr int kBuffLoopSound = 41;

  Fireworks() = default;
  Fireworks(const Fireworks& other) : engine::Component(other) {}

  // Opens the earnings pop-up; unset: "GainRevenueUI". Tests record the openings here.
  std::function<void(const GainRevenueData&)> openGainRevenue;

  int CurrentTime = 0;  // whole seconds left of the buff; 0 = off
  float CookBuffScale = 0;
  float OutBuffScale = 0;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

  // The pad's success action: the launch.
  void GameStart();
  // One frame of the buff clock (scaled seconds).
  void Tick(float dt);
  // A checkout during the buff: the bonus grows by CookBuffScale x its price before multipliers.
  void RefreshGainsBonus(std::int64_t cash);
  bool BuffRunning() const { return CurrentTime > 0; }
  bool Launching() const { return _launching; }
  float GainsBonus() const { return _gainsBonus; }
  void SerilizeItem();

  static std::string TimeKey(int sceneId);
  static std::string BonusKey(int sceneId);

  // A stored buff as it resumes: the time cut to the buff's length, a bonus that is not a finite
  // sum of at least 0 read as 0. Outside input; a time of 0 or less resumes nothing.
  struct StoredBuff {
    int time = 0;
    float bonus = 0;
  };
  static StoredBuff ReadStoredBuff(int storedTime, float storedBonus, int buffTime);
  // The whole gold a bonus reports, within an int (a long buff of large checkouts may pass it).
  static int BonusGold(float bonus);

 private:
  void Setup();
  void Arrived();
  void LaunchOver();
  void EnterBuff(int time, float bonus, bool showWonder);
  void ExitBuff();
  void EndBuffWithReport();
  void Restore();

  engine::Handle<TrrigerBehaiver> _tradeArea;
  engine::Handle<engine::Transform> _playFireworkPoint;
  engine::Handle<engine::Transform> _targetPoint;
  engine::Handle<engine::Animator> _fireAnimator;
  engine::Handle<engine::GameObject> _effects;
  PlaySteps _steps;
  int _buffTime = 0;
  float _timer = 0;
  bool _buffStart = false;
  bool _launching = false;
  float _gainsBonus = 0;
  int _soundId = -1;
  int _bubbleId = -1;
  int _sceneID = 0;
  bool _started = false;
  bool _startRan = false;
};

}  // namespace game
