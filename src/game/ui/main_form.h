#pragma once
// The main HUD ("MainUI", group "Default"), open for the whole run: the cash counter that counts
// up to every gain with a coin sound, the fly-to-cash effect of announced rewards, the buttons to
// the other screens with their refusals, the transient buttons and hints, and the timed pieces:
// the detective window, the investigation countdown, the grasshopper warning, the fireworks-buff
// countdown and the day-and-night clock.
#include <map>
#include <optional>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "game/frame/game_event_base.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"
#include "game/progress/cost_type.h"
#include "kit/tween/tween.h"

namespace game {

class Game;

class MainForm : public UGuiForm {
 public:
  static constexpr const char* kFormName = "MainUI";
  static constexpr int kCoinSoundId = 27;
  static constexpr float kDetectiveWindow = 120;
  static constexpr float kDefaultMoneySpeed = 0.5f;
  static constexpr int kDefaultInvestigationMin = 30;
  static constexpr int kDefaultInvestigationMax = 60;
  static constexpr int kBannerSeconds = 5;

  // Widgets of the template.
  engine::Handle<engine::GameObject> Content;
  engine::Handle<engine::Text> Cash;
  engine::Handle<GMButton> Map, Cloth, Setting, Detective, Investigation;
  engine::Handle<engine::Text> LeftTime;
  engine::Handle<GMButton> FishPlay;
  engine::Handle<engine::GameObject> FishTips;
  engine::Handle<GMButton> JumpSunBathBtn;
  engine::Handle<engine::GameObject> SunBathProgress;
  engine::Handle<engine::GameObject> DayNight;
  engine::Handle<engine::Image> DayNightIcon;
  engine::Handle<engine::Text> DayNightClock;
  engine::Handle<engine::GameObject> Firework;
  engine::Handle<engine::GameObject> FireworkBuff;
  engine::Handle<engine::Text> BuffCDText;
  engine::Handle<engine::GameObject> WarmingObj;
  engine::Handle<engine::Text> WarmingText, WarmingText2;
  engine::Handle<GMButton> IllustratedHandbookBtn;
  engine::Handle<engine::GameObject> GMBtn;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  // The counter: at once on opening, else a count-up to the profile's cash when it rose.
  void RefreshCash(CostType costType, bool isOpen);
  // The fly-to-cash effect; the amount is added when the effect's delay has run out.
  void GotMoney(int amount, CostType costType);
  void GotSmallMoney(int amount, CostType costType, engine::Vec3 position);
  // Pays every reward whose delay is still running (the game is stopping).
  void PayPendingRewards();
  void RefreshFirework(bool isShow);
  void ResetTransient();

  // The tip a map (or wardrobe) click is refused with, or none: both refuse while the player
  // chases a thief (66) or is busy at a station or in a staged play (67), testing them in
  // opposite orders.
  static std::optional<int> RefusalTip(bool mapButton, bool capturing, bool busy);

  // Button actions.
  void OnMapClick();
  void OnClothClick();
  void OnSettingClick();
  void OnFishPlayClick();
  void OnDetectiveClick();
  void OnInvestigationClick();
  void OnJumpSunBathClick();
  void OnHandbookClick();
  void OnGMClick();

  // Event handlers (the 19 of the form).
  void OnRefreshCash(const void* sender, const GameEventBase& e);
  void OnFishPlay(const void* sender, const GameEventBase& e);
  void OnClothRefresh(const void* sender, const GameEventBase& e);
  void OnSceneSwitchTrri(const void* sender, const GameEventBase& e);
  void OnStealSucced(const void* sender, const GameEventBase& e);
  void OnStartInvestigation(const void* sender, const GameEventBase& e);
  void OnEndInvestigation(const void* sender, const GameEventBase& e);
  void OnSunBathing(const void* sender, const GameEventBase& e);
  void OnGotTax(const void* sender, const GameEventBase& e);
  void OnGotStayTax(const void* sender, const GameEventBase& e);
  void OnLoadedResource(const void* sender, const GameEventBase& e);
  void OnShowWonderPanel(const void* sender, const GameEventBase& e);
  void OnFireWork(const void* sender, const GameEventBase& e);
  void OnDayAndNightIsInit(const void* sender, const GameEventBase& e);
  void OnDayAndNightSwitch(const void* sender, const GameEventBase& e);
  void OnGrasshopperWarming(const void* sender, const GameEventBase& e);
  void OnUnlockIllustratedHandbook(const void* sender, const GameEventBase& e);
  void OnIllustratedHandbookSign(const void* sender, const GameEventBase& e);

  int CurrentCash() const { return _currentCash; }
  bool CountingUp() const { return _tweener.IsPlaying(); }
  int CoinSoundId() const { return _addMoneySoundId; }
  bool DetectiveWindowOpen() const { return _isActiveTimer; }
  float MoneySpeed() const { return _moneySpeed; }
  size_t PendingRewards() const { return _pending.size(); }
  // The running game is taken from the main procedure; a host without one (tests) hands it in.
  void UseGame(Game* game) { _game = game; }

 private:
  struct Pending {
    int amount = 0;
    CostType type = CostType::None;
  };
  template <class Fn>
  void ForEachEvent(Fn&& fn);
  void BindButtons();
  void RefreshCloth();
  void FlyToCash(const char* pool, int amount, CostType costType, const engine::Vec3* position);
  void Pay(int timerId);
  bool Refused(bool mapButton);
  // False when the form did not open.
  bool OpenForm(const char* name, const char* group);
  void DetectiveStep(float dt);
  void FireworksStep(float dt);
  void RefreshBuffText();
  void RefreshDayNight();
  void CancelWarning();
  void EndWarningBanner(int generation, int t);
  float ReadMoneySpeed() const;

  Game* _game = nullptr;
  std::vector<engine::Handle<engine::GameObject>> TransActiveList;
  int _currentCash = 0;
  float _moneySpeed = kDefaultMoneySpeed;
  kit::Tween _tweener;
  int _addMoneySoundId = -1;
  // Rewards announced and not yet paid, by their timer.
  std::map<int, Pending> _pending;

  float _detectiveTimer = 0;
  bool _isActiveTimer = false;
  int _investigationTimer = -1;
  float _timer = 0;
  bool _isStartTimer = false;
  std::map<bool, engine::Color> _dayAndNightColor;
  int _clockTimer = -1;
  int _warningTimer = -1;
  int _warningCountdownTimer = -1;
  int _warningGeneration = 0;
  kit::Tween _bannerTween;
};

// The colour of an "#RRGGBB" text; white (logged) when it is not one.
engine::Color ParseHtmlColor(const std::string& text);

void RegisterMainForm();

}  // namespace game
