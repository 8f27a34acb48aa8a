#pragma once
// The in-world unlock pad: the player stands on it, and after a second cash flows into it a
// twentieth of the price per physics step. Paid off, it applies the unlock by kind, reveals the
// next pads, may open scenes, announces the unlock and returns to its pool.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "game/progress/unlock_module_links.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class SPool;
class GameEventBase;

inline constexpr int kEventUnlock = 100;

enum class UnlockKind { Building = 1, NPC = 2, RoleLvUp = 3, BuildLvUp = 4 };

// Payment reasons of the four kinds.
inline constexpr int CT_UNLOCKNPC = 20001;
inline constexpr int CT_LEVELUPNPC = 20002;
inline constexpr int CT_UNLOCKBUILDING = 20003;
inline constexpr int CT_LEVELUPBUILDING = 20004;

void RegisterUnlockModuleComponents();

class UnLockModule : public engine::Component {
 public:
  static constexpr float kStandTime = 1.0f;
  static constexpr float kPlacedUnderPlayer = 0.2f;
  static constexpr const char* kPool = "UnlockPoint";

  UnLockModule() = default;
  UnLockModule(const UnLockModule& other) : engine::Component(other) {}

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The scene places the pad of `row` with `currentMoney` already paid.
  void Init(IUnlockProgress& data, const TBUnlockBase& row, int currentMoney);
  void ShowNewPoint();
  bool IsPlayerIn() const { return playerIn; }

  // The frame and physics-step work, callable by tests without the engine loop.
  void Tick(float dt);
  void PlayerEnter();
  void PlayerStay(float stepTime);
  void PlayerExit();

  int currentMoney = 0;
  int needMoney = 0;
  bool playerIn = false;
  float time = 0;
  float cd = kStandTime;
  int costOnce = 0;
  int ID = 0;
  bool isInit = false;
  bool canTrriger = false;
  int CostType = 0;

  // What the pad shows.
  float ProgressFill() const { return _fill; }
  bool NotEnoughShown() const { return _notEnough; }
  const std::string& PriceText() const { return _priceText; }
  const std::string& NameShown() const { return _nameShown; }
  bool PriceBubbleShown() const { return _bubbleShown; }
  bool LevelUpGroupShown() const { return _lvUpShown; }
  const std::string& LevelIcon() const { return _levelIcon; }
  int EnterCash() const { return _enterCash; }

 private:
  void Unlock();
  void ApplyKind();
  void ReturnToPool();
  void ShowFill(float fill);
  void ShowNotEnough(bool shown);
  void ShowPrice();
  void ShowName();
  void FaceCamera();
  void OnLangugeChange(const void* sender, const GameEventBase& e);
  void StopStandSound();
  void Analytics(const char* name, std::vector<std::int64_t> values) const;

  IUnlockProgress* lockingData = nullptr;
  SPool* sPool = nullptr;
  const TBUnlockBase* tBUnlockBase = nullptr;
  const TBCharacterUpgradeBase* _curRoleBase = nullptr;
  const TBBuildUpgradeBase* _curBuildBase = nullptr;
  float _showInterval = 0;
  bool _isCanShock = false;
  bool _isPlaySound = true;
  int _addSoundId = -1;
  int _enterCash = 0;

  float _fill = 0;
  bool _notEnough = false;
  std::string _priceText;
  std::string _nameShown;
  bool _bubbleShown = false;
  bool _lvUpShown = false;
  std::string _levelIcon;
  bool _listensToLanguage = false;
  bool _facesCamera = false;

  engine::Handle<engine::GameObject> _normal, _lvUp;
  engine::Handle<engine::GameObject> _notEnoughImage, _lvNotEnoughImage;
  engine::Handle<engine::Image> _progressImage, _lvProgressImage, _lvIcon;
  engine::Handle<engine::Text> _cashText, _lvText, _nameText;
};

}  // namespace game
