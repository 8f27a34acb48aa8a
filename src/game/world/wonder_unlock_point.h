#pragma once
// The wonder's pay pad: after a second of standing it takes up to a twentieth of the price per
// physics step, never more than the player holds or the rest due. Each step's payment and the
// paid amount land in one store commit; the last one also makes the wonder owned, then the
// staged unlock moves the camera to it.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"

namespace engine {
class GameObject;
}

namespace game {

class Player;
class Wonders;

class WonderUnlockPoint : public engine::Component {
 public:
  static constexpr int kWonderPlay = 7;
  static constexpr int kCostType = 20003;  // CT_UNLOCKBUILDING
  static constexpr float _cd = 1.0f;
  static constexpr int kLoopSound = 25, kFirstPaySound = 11;

  engine::Handle<engine::Text> _cashText;
  engine::Handle<engine::Image> _progressImage;
  engine::Handle<engine::GameObject> _notEnoughImage;
  engine::Handle<engine::Text> NameText;

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // ceil(price / 20): the most one step takes.
  static int CostOnce(int needMoney);
  // One step's payment: the least of the cash, the step and the rest due (0 when none is due).
  static int PayOf(int cash, int costOnce, int due);
  static std::string StoreKey(int sceneId);
  // The stored amount paid (outside input), never below nothing nor above the price.
  static int RestoredPaid(int stored, int needMoney);
  // One paying step: the cash taken, the amount now paid stored, and (the last step's ownership)
  // `alsoInCommit`, all in one store commit, so a process killed on the pad loses neither.
  static void CommitStep(int sceneId, int pay, int paidAfter, const std::function<void()>& alsoInCommit);

  int NeedMoney() const { return _needMoney; }
  int CurrentMoney() const { return _currentMoney; }

 private:
  void OnLangugeChange(const void* sender, const class GameEventBase& e);
  void ShowCash();
  void StopLoop();
  void ReportVisit();
  void PayStep(Player* player);
  Wonders* Owner() const;

  int _wonderId = kWonderPlay;
  int _needMoney = 0;
  int _currentMoney = 0;
  int costOnce = 0;
  float _timer = 0;
  int _enterCash = 0;
  int _addSoundId = -1;
  bool _isPlaySound = true, _isCanShock = true, _isInit = false;
  int _sceneId = 0;
  int _nameWords = 0;
};

}  // namespace game
