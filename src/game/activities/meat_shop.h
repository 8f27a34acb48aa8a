#pragma once
// The beef and chicken stalls: a pay pad before the stall opens the purchase form; the stall
// then hands the bought pieces to the chef one every 0.1 s.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"
#include "game/progress/play_activity.h"

namespace game {

class GameEventBase;
class Player;

// The purchase form's open data.
struct MeatParam {
  int ItemId = 0;
  int Price = 0;
  engine::Vec3 FlyPoint;
  int Pending = 0;  // pieces this stall still hands to the chef from an earlier purchase
};

class MeatShop : public engine::Component, public IPlayActivity {
 public:
  static constexpr const char* kForm = "MeatShopUI";
  static constexpr const char* kPadIcon = "Common/pelm_q";
  static constexpr int kTipHandsFull = 104;
  static constexpr float kHandOutSeconds = 0.1f;

  MeatShop() = default;
  MeatShop(const MeatShop& other) : engine::Component(other) {}

  int ItemId = 0;
  engine::Handle<engine::Transform> TradePoint;
  int Price = 0;
  float BuyTime = 1;
  engine::Handle<engine::Transform> MeatPoint;

  void Awake() override;
  void OnDestroy() override;
  void ShowTradePoint() override;

  // The pad's action: the form, or tip 104 when the chef's hands are full.
  void OnTrade();
  void OnBuyMeat(const void* sender, const GameEventBase& e);
  // Pieces bought but not yet handed over.
  int Pending() const { return _pending; }

 private:
  void HandOut(int count);
  void GiveNext(std::shared_ptr<int> left);

  Player* _player = nullptr;
  int _pending = 0;
  std::vector<int> _timers;
  std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

class MeatShopUI : public UGuiForm {
 public:
  static constexpr const char* kFormName = "MeatShopUI";
  static constexpr int kChicken = 2018;

  engine::Handle<engine::Text> CountText, Price;
  engine::Handle<GMButton> BtnClose, BtnAdd, BtnSub, BtnBuy;
  engine::Handle<engine::GameObject> TitleBeef, TitleChicken;
  engine::Handle<engine::Image> Meat, BuyStateImage;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;

  void ChangeCount(int d);
  void Buy();
  int Num() const { return _num; }
  int Max() const { return _max; }
  int ItemId() const { return _param.ItemId; }

 private:
  int _num = 0;
  int _max = 10;
  MeatParam _param;
  bool _bought = false;  // once per opening
};

void RegisterMeatShop();

}  // namespace game
