#pragma once
// A street's wonder: a monument bought on its pay pad that raises the street's revenue for good.
// Owned, it shows the monument and a pad (and maybe a trigger) that open the wonders panel, and
// its bonuses are applied again at every entry of the street.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/data/stage_rows.h"
#include "game/progress/play_activity.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// The wonder row of a special play: Wonder[SpecialPlay[playId].SpecialPlay]; null (logged) when
// either row is missing.
const TBWonder* WonderRowOf(int playId);

class Wonders : public engine::Component, public IPlayActivity {
 public:
  static constexpr int kPadName = 10010;
  static constexpr int kUnlockSound = 33;
  static constexpr float kTipDelay = 3;
  static constexpr int kFoodLine = 97, kOfflineLine = 98, kBuildingLine = 99;

  int WonderID = 7;
  bool Unlock = false;  // owned when the street started

  void Start() override;
  // The staged unlock reached the wonder: the build animation, its sound, and 3 s later the tip
  // with the bonuses. Ownership and bonuses were settled when the pad was paid off.
  void UnlockWonder() override;
  // The pad is paid off: owned (stored at once) and the bonuses applied, once.
  void RecordOwned();
  // A pad found full at start though the wonder is not owned: owned, with no staging.
  void CompleteQuietly();

  // The Words ids of the tip, one per bonus above 0.
  static std::vector<int> BonusLines(const TBWonder& row);
  bool BonusesApplied() const { return _bonusApplied; }

  // The panel pad's and the trigger's action: the panel, unless it is open already.
  static void AskForPanel();

 private:
  void ApplyBonuses();
  void ShowOwned();
  int SceneIdOfWonder() const;

  engine::Handle<engine::GameObject> _triggerPoint, _unlockPoint, _monument;
  engine::Handle<engine::Animator> _wonderAnimator;
  bool _bonusApplied = false;
  bool _started = false;
};

// A trigger near the wonder: the player walking in opens the wonders panel.
class WonderTrriger : public engine::Component {
 public:
  void Start() override { _isInit = true; }
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool _isInit = false;
};

}  // namespace game
