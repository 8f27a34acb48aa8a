#pragma once
// The stand-on pad that hands out the sonic wave or the insecticide during a grasshopper wave:
// free the first time in the game, by a rewarded video later; removed after use. Put on a pooled
// "TradeArea" object while shown.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "game/bridge/ad_type.h"
#include "game/world/pad_widgets.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class GameEventBase;
class Player;

class GrasshopperDefenseArea : public engine::Component {
 public:
  using RewardCallback = PadRewardCallback;
  static constexpr const char* kPool = "TradeArea";
  static constexpr int kAdFailWords = 65;

  int NeedMoney = 0;
  // Asks for a rewarded video; unset: the advert object's. Tests script answers here.
  PadVideoHook showRewardedAd;

  void Init(int needMoney, int nameID, std::function<void()> action, bool isNeedVideo, const std::string& iconName,
            ADType aDType, bool needDestory, float cd);
  void Destroy();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;
  void OnDestroy() override;

  // The physics-step work with the player, callable by tests without colliders.
  void PlayerEnter(Player* player);
  void PlayerStay(Player& player, float stepTime);
  void PlayerExit(Player* player);

  bool IsLive() const { return _isInit; }
  bool IsTraded() const { return _isTraded; }
  bool VideoNeeded() const { return _isNeedVideo; }
  float ProgressFill() const { return _bubble.fill; }
  bool NotEnoughShown() const { return _bubble.notEnough; }
  const std::string& IconName() const { return _iconName; }
  const std::string& NameText() const { return _name; }
  ADType AdType() const { return _aDType; }

 private:
  void PlayVideo();
  void VideoAnswered(PadVideoAnswer answer);
  void TradeSuccess();
  void Refused();
  void ShowName();
  void OnLanguageChange(const void* sender, const GameEventBase& e);

  Player* _player = nullptr;
  std::weak_ptr<const int> _playerLife;
  bool _playerIn = false;
  bool _isInit = false;
  bool _waitingVideo = false;
  float _timer = 0;
  float _cd = 1;
  bool _isCanShock = false;
  bool _isTraded = false;
  std::function<void()> _processAction;
  bool _isNeedVideo = false;
  bool _needDestroy = false;
  PadStandSound _standSound;
  int _nameId = 0;
  ADType _aDType = ADType::SonicWave;
  bool _subscribed = false;
  bool _removed = false;

  PadBubble _bubble;
  std::string _iconName, _name;
};

}  // namespace game
