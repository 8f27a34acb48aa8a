#pragma once
// A stand-on pad that hands the player an item, or only runs an action, on the terms its creator
// gives in Init: a price paid a twentieth per physics step, a rewarded video, or nothing. The
// big-fish car, the wine bucket and the meat stalls put it up on a pooled "TradeArea" object.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "game/bridge/ad_type.h"
#include "game/characters/carried_item.h"
#include "game/world/pad_widgets.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class Player;
struct TBItemBase;

class TradeArea : public engine::Component {
 public:
  using TradeAction = std::function<void(const ItemPtr& item)>;
  using RewardCallback = PadRewardCallback;
  static constexpr const char* kPool = "TradeArea";

  TradeArea() = default;
  TradeArea(const TradeArea& other) : engine::Component(other) {}

  int NeedMoney = 0;
  int ItemId = 0;
  // Asks for a rewarded video; unset: the advert object's. Tests script answers here.
  PadVideoHook showRewardedAd;

  void Init(int needMoney, int itemId, TradeAction tradeAction, bool isNeedVideo, const std::string& iconName,
            bool needDestory, float cd, bool notTradeItem);
  // Ends the pad for good: the player's trading flag cleared, the object back to its pool and
  // this component removed.
  void Destroy();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

  // The physics-step work with the player, callable by tests without colliders.
  void PlayerEnter(Player& player);
  void PlayerStay(Player& player, float stepTime);
  void PlayerExit(Player* player);
  void OtherExit();

  // What the pad shows and where it stands.
  bool IsLive() const { return _isInit; }
  bool IsWaitingForVideo() const { return _waitingVideo; }
  bool ActionOnly() const { return _notTradeItem; }
  bool PlayerIn() const { return _playerIn; }
  int CurrentMoney() const { return _currentMoney; }
  int CostOnce() const { return _costOnce; }
  float ProgressFill() const { return _bubble.fill; }
  bool NotEnoughShown() const { return _bubble.notEnough; }
  const std::string& CashText() const { return _cashText; }
  const std::string& IconName() const { return _iconName; }
  bool VideoIconShown() const { return _videoShown; }

 private:
  void Act(Player& player);
  void PayStep(Player& player);
  void NotEnough();
  void TradeSuccess();
  void Video();
  void VideoAnswered(PadVideoAnswer answer);
  bool CanTakeItems(const Player& player) const;
  // The player last on the pad while it lives, else the scene's.
  Player* HeldPlayer() const;

  const TBItemBase* _row = nullptr;
  Player* _player = nullptr;
  std::weak_ptr<const int> _playerLife;
  bool _playerIn = false;
  bool _isInit = false;
  float _timer = 0;
  bool _isCanShock = false;
  float _cd = 1;
  int _currentMoney = 0;
  int _costOnce = 0;
  bool _isTraded = false;
  TradeAction _tradeAction;
  bool _isNeedVideo = false;
  bool _needDestroy = false;
  bool _notTradeItem = false;
  PadStandSound _standSound;
  int _enterCash = 0;
  bool _waitingVideo = false;

  PadBubble _bubble;
  bool _videoShown = false;
  std::string _cashText;
  std::string _iconName;
};

void RegisterTradeArea();

}  // namespace game
