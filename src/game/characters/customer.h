#pragma once
// The guest: hall line, seat, meal, register line, checkout and exit, with mood bubbles over its
// head. Row 9999 is the rich man, row 8887 the big eater.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/characters/npc.h"
#include "game/characters/npc_world.h"
#include "game/progress/emotion_module.h"

namespace game {

struct TBNpcBase;
class AutoFollowEffect;

class Customer : public Npc {
 public:
  static constexpr int kRichManId = 9999;
  static constexpr int kBigEaterId = 8887;
  static constexpr int kShowTaxUI = 116;
  static constexpr int kShowStomachTaxUI = 107;

  explicit Customer(int id);

  bool IsFinishCheckout = false;
  bool IsBeginCheckout = false;
  bool NeedStepForward = false;
  bool IsRichMan = false;
  bool IsAngry = false;
  bool Leave = false;
  bool IsStomach = false;
  float StomachEatTimer = 0;
  int CommonProbability = 0;

  void PlayAction(const std::string& action, bool focus = false) override;
  void InitData() override {}
  void OnLoadCompleted() override;
  void Destroy() override;
  std::optional<std::vector<std::string>> GetStateNames() override;
  GoalPtr NewGoal() override;
  bool CheckGoal() override;
  bool GoalStateIsChanged() override;
  bool CurrentGoalFinished() override;
  bool NextGoal() override;

  const std::vector<int>& GetEatFoods() const { return _eatFoods; }
  bool CanCheckout() const { return Goals.empty(); }
  void StepForword() { NeedStepForward = true; }
  // A clean free seat of an unlocked table (seat index, table), or none; with needRandom the
  // scene's shared table list is shuffled first.
  int CheckHasEmptyChair(INpcDiningTable*& desk, bool needRandom);
  void SavaSitInfo(INpcKitchen* kit, INpcSeat* sitPoint);
  void Sit(INpcSeat* sitPoint);
  void ResetKitOrder();
  void StartEat(int foodId);
  void EndEat(int foodId);
  void StandUp();
  GoalPtr GetCheckOutGoal();
  void Checkout();
  void AddStomachCompelted();
  bool IsStomachCompelted() const { return _completedCount >= _maxStomachCount; }
  void AddEatStomach();
  bool IsEatStomachCompelted() const { return _eatStomachCount >= _maxStomachCount; }
  bool IsChangedStomach() const { return _isChangeStomach; }
  void CashFly();
  void ChangeStomachModel();
  void SetKitStomachModel();
  void ShowEmotion(const EmotionInfo& info);
  void HideEmotion();
  void Angry(const EmotionInfo& info);

  INpcSeat* SeatState() const { return _sitPoint; }
  INpcKitchen* NotedKitchen() const { return _kitchen; }
  int MaxStomachCount() const { return _maxStomachCount; }
  int LastEmotionState() const { return _lastEmotionState; }
  engine::GameObject* EmotionObject() const { return _emotionGo.Get(); }

  static constexpr std::array<const char*, 4> kEmotionNames = {"Happy", "Angry", "Agitate", "Delicious"};

 private:
  void WriteEmotion(const EmotionInfo& info);

  const TBNpcBase* _row = nullptr;
  bool _isChangeStomach = false;
  std::vector<int> _eatFoods;
  INpcKitchen* _kitchen = nullptr;
  INpcSeat* _sitPoint = nullptr;
  int _completedCount = 0;
  int _maxStomachCount = 0;
  engine::Handle<engine::GameObject> _emotionGo;
  std::vector<int> _deliciousFoodList;
  int _eatStomachCount = 0;
  int _lastEmotionState = -1;
  engine::Handle<AutoFollowEffect> _speedUpEffect;
};

// Wires the mood module's bubbles to the live customers of the spawner.
void ConnectCustomerEmotions();

}  // namespace game
