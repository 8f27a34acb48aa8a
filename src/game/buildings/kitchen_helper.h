/*
 * Sets the contract between Kitchen and the strategy that drives it. Init comes first; then each
 * dish goes through CanCook, CanCookAction, Cook, CookStartAction, CookingAction on every cooking
 * frame, Comsume and CookEndAction. Strategies reach worker and shelves through KitChen.
 * Kitchen::Awake chooses one by CookType, and DynamicSwitchHelper can later put another in its
 * place.
 */
#pragma once
// A kitchen's cooking strategy: which order and raw item it serves, how cooking looks and sounds,
// how long it takes and which dish comes out.
#include <memory>
#include <string>

#include "engine/object.h"
#include "game/buildings/food_order.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Kitchen;
class StationWorker;

class kitchenHeplerBase {
 public:
  explicit kitchenHeplerBase(Kitchen& kitchen) : KitChen(&kitchen) {}
  virtual ~kitchenHeplerBase() = default;
  // A strategy is bound to one kitchen and owned by it, so copies are ruled out.
  kitchenHeplerBase(const kitchenHeplerBase&) = delete;
  kitchenHeplerBase& operator=(const kitchenHeplerBase&) = delete;

  Kitchen* KitChen;
  std::string WorkIcon = "cook";
  std::string ActionName = "Cooking";
  int WorkAudio = 12;

  virtual void Init() = 0;
  // Asked on each idle frame with a charged worker. Returning true is not enough: order must be
  // set too, or the kitchen stays idle.
  virtual bool CanCook(FoodOrderPtr& order) = 0;
  // Returning false means not yet; the kitchen asks again next frame with the same order.
  virtual bool Cook() = 0;
  virtual void Comsume() = 0;
  // Called only on the strategy in use, so a normal strategy's timers stand still while another
  // replaces it.
  virtual void Update(float /*elapseSeconds*/) {}
  virtual void CanCookAction();
  virtual void CookStartAction() {}
  virtual void CookingAction();
  virtual void CookEndAction();
  // Called through the charged manager's ClearWorkHandle, outside the normal cook stages.
  virtual void BreakOffWork();
  // Multiplies elapsed time, while GetCookTimer gives the time to reach: 2 here halves the wait.
  virtual float GetCookSpeed() { return 1; }
  virtual float GetCookTimer();

 protected:
  StationWorker* Worker() const;
  // Spawns the dish, starts it at the cooking place and flies it to the seat's eating point.
  void SendDish(const FoodOrder& order, int dishId, float flightSeconds);
  // Flies a raw model to the cooking place; the order reads FlyEnd once it lands.
  int FlyToCookPlace(const FoodOrderPtr& order, const ItemPtr& raw);
  void ClearEffect(engine::Handle<engine::GameObject>& effect);
};

// Serves each CookType other than Cut and Factory.
class SimpleHelper : public kitchenHeplerBase {
 public:
  using kitchenHeplerBase::kitchenHeplerBase;
  void Init() override;
  bool CanCook(FoodOrderPtr& order) override;
  bool Cook() override;
  void Comsume() override;
  void CookStartAction() override;
  void CookingAction() override;
  void CookEndAction() override;
  void BreakOffWork() override;
  int CookIndex() const { return _cookIndex; }

 private:
  void StopLooks();
  engine::Handle<engine::GameObject> _fireEffect;
  int _cookIndex = -1;
  engine::Handle<engine::Animator> _drinkAnimator;
};

class SpecialHelper : public kitchenHeplerBase {
 public:
  using kitchenHeplerBase::kitchenHeplerBase;
  void Init() override;
  void Update(float elapseSeconds) override;
  bool CanCook(FoodOrderPtr& order) override;
  bool Cook() override;
  void Comsume() override;
  void CookingAction() override;
  float BigFishTimer() const { return _bigFishTimer; }

 private:
  float _bigFishTimer = 0;
};

class FactoryHelper : public kitchenHeplerBase {
 public:
  using kitchenHeplerBase::kitchenHeplerBase;
  void Init() override;
  bool CanCook(FoodOrderPtr& order) override;
  bool Cook() override;
  void Comsume() override;
  void CookEndAction() override;
  void ShowChikenQP();
  void HideChikenQP();
  bool HasQP() const { return _hasQP; }

 private:
  engine::Handle<engine::GameObject> _coconutChickenContainer;
  bool _hasQP = false;
  std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

class SuperHelper : public kitchenHeplerBase {
 public:
  using kitchenHeplerBase::kitchenHeplerBase;
  // Set by Kitchen::SetStomachOrder and kept apart from the kitchen's queue; null until then.
  FoodOrderPtr SuperOrder;
  void Init() override;
  bool CanCook(FoodOrderPtr& order) override;
  bool Cook() override;
  void Comsume() override;
  void CanCookAction() override {}
  void CookingAction() override;
  void CookEndAction() override;
  // Replaces the worker's cooking time with the strategy's own, so who is working makes no
  // difference.
  float GetCookTimer() override { return _cookTimer; }

 private:
  engine::Handle<engine::GameObject> _fireEffect;
  float _cookTimer = 3;
  engine::Handle<engine::Transform> drinkTrans;
};

}  // namespace game
