/*
 * Takes the price of a wonder from the player in small payments while the player stands on the
 * pad. Start reads the price and the amount already paid; after a short wait, stay messages lead
 * to PayStep, which works out one payment and has CommitStep book it. The payment that reaches the
 * price also records ownership, ends the visit and hides the pad. _currentMoney is the amount paid
 * so far, kept per scene, so a half-paid wonder goes on where it stopped.
 */
#include "game/world/wonder_unlock_point.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/bridge/ad_manager.h"
#include "game/characters/player.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/layer_tools.h"
#include "game/frame/procedures.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/ui_func.h"
#include "game/frame/vibrate_manager.h"
#include "game/frame/whole_number.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/world/wonders.h"
#include "game/world/world_links.h"

namespace game {

namespace {

Player* PlayerOf(engine::Collider& other) {
  auto& links = WorldLinks::Current();
  Role* role = links.roleOf ? links.roleOf(other.gameObject()) : nullptr;
  // The cast gives null both for a missing role and for a role that is not a Player.
  return dynamic_cast<Player*>(role);
}

bool OnPlayerLayer(engine::Collider& other) {
  return !other.IsDestroyed() && other.gameObject().layer() == LayerTools::Player();
}

}  // namespace

// Splits the price into at most about twenty payments, rounded up so that a small price still
// moves. A price of 1010 gives 51: nineteen payments make 969 and the last one is 41. A price of 7
// gives 1, so seven payments.
int WonderUnlockPoint::CostOnce(int needMoney) { return static_cast<int>(std::ceil(needMoney / 20.0f)); }

// The smallest of the three limits counts: with 30 in cash, a step of 51 and 41 due, 30 is paid.
// The outer max turns a negative limit into no payment.
int WonderUnlockPoint::PayOf(int cash, int step, int due) { return std::max(0, std::min({cash, step, due})); }

std::string WonderUnlockPoint::StoreKey(int sceneId) {
  return std::to_string(sceneId) + "_Pelmora.Wonder" + std::to_string(kWonderPlay);
}

void WonderUnlockPoint::CommitStep(int sceneId, int pay, int paidAfter, const std::function<void()>& alsoInCommit) {
  Global& profile = Global::Instance();
  // The batch lives until the function returns, so taking the cash, storing the paid amount and
  // the caller's extra write all happen within it.
  StoreBatch batch = profile.Batch();
  profile.AddCash(-pay, static_cast<CostType>(kCostType));
  profile.SetIntCache(StoreKey(sceneId), paidAfter);
  if (alsoInCommit) alsoInCommit();
}

// If the price fell from 500 to 400 after 450 was paid, this gives 400, which counts as paid in
// full. The inner max keeps the upper bound at 0 or more, as std::clamp needs bounds in order.
int WonderUnlockPoint::RestoredPaid(int stored, int needMoney) { return std::clamp(stored, 0, std::max(0, needMoney)); }

Wonders* WonderUnlockPoint::Owner() const {
  engine::Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<Wonders>() : nullptr;
}

void WonderUnlockPoint::Start() {
  Game* game = CurrentGame();
  _sceneId = game ? game->SceneId() : Global::Instance().CurrentSceneId();
  _wonderId = kWonderPlay;
  const TBWonder* row = WonderRowOf(_wonderId);
  _needMoney = row ? SaturatingInt(row->Price) : 0;
  _nameWords = row ? row->Words : 0;
  if (NameText) NameText->text = LanguageTool::GetLang(_nameWords);
  _currentMoney = RestoredPaid(Global::Instance().GetIntCache(StoreKey(_sceneId), 0), _needMoney);
  costOnce = CostOnce(_needMoney);
  _isInit = _isCanShock = _isPlaySound = true;
  ShowCash();
  if (engine::Image* progress = _progressImage.Get()) progress->fillAmount = 0;
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::LangugeChange, this, &WonderUnlockPoint::OnLangugeChange);
  Wonders* wonders = Owner();
  // The price must be above 0 because a missing row leaves both amounts at 0, which would
  // otherwise look like a paid wonder.
  if (_needMoney > 0 && _currentMoney == _needMoney && wonders &&
      !Global::Instance().HasWonder(_sceneId, wonders->WonderID)) {
    LOG_INFO("wonders: the pad of scene {} was paid in full before; the wonder is owned now", _sceneId);
    wonders->CompleteQuietly();
  }
}

void WonderUnlockPoint::OnLangugeChange(const void*, const GameEventBase&) {
  if (NameText) NameText->text = LanguageTool::GetLang(_nameWords);
}

void WonderUnlockPoint::OnDestroy() {
  // Before Start the paid amount is still 0, and writing it would wipe the stored progress.
  if (!_isInit) return;
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::LangugeChange, this, &WonderUnlockPoint::OnLangugeChange);
  StopLoop();
  Global::Instance().SetIntCache(StoreKey(_sceneId), _currentMoney);
}

void WonderUnlockPoint::ShowCash() {
  if (_cashText) _cashText->text = UIFunc::ShiftNumK(_needMoney - _currentMoney);
}

void WonderUnlockPoint::StopLoop() {
  // -1 stands for no running loop, so this can be called from enter, exit, the final payment and
  // destruction without tracking which came first.
  if (_addSoundId == -1) return;
  SoundVolumeModule::Instance().StopSound(_addSoundId);
  _addSoundId = -1;
}

void WonderUnlockPoint::ReportVisit() {
  const int cash = Global::Instance().Cash();
  if (cash - _enterCash > 0)
    if (AdManager* ads = AdManager::Instance()) ads->SendCashChangeEvent(_sceneId, cash, cash - _enterCash, kCostType, 2);
}

void WonderUnlockPoint::OnTriggerEnter(engine::Collider& other) {
  if (!_isInit || !OnPlayerLayer(other)) return;
  _timer = 0;
  StopLoop();
  _addSoundId = SoundVolumeModule::Instance().PlaySound(kLoopSound, "Scene", true, 0);
  _enterCash = 0;
  _isCanShock = true;
  if (Player* player = PlayerOf(other)) player->InTrade = true;
}

void WonderUnlockPoint::OnTriggerStay(engine::Collider& other) {
  if (!_isInit || !OnPlayerLayer(other)) return;
  Player* player = PlayerOf(other);
  if (!player || player->IsCapturing()) return;
  _timer += static_cast<float>(engine::Physics::StepTime());
  if (engine::Image* progress = _progressImage.Get()) progress->fillAmount = std::min(1.0f, _timer / _cd);
  // The timer is not reset by a payment, so once the wait is over each further physics step makes
  // one until the player leaves.
  if (_timer <= _cd) return;
  PayStep(player);
}

void WonderUnlockPoint::PayStep(Player* player) {
  Global& profile = Global::Instance();
  if (profile.Cash() <= 0) {
    if (engine::Image* progress = _progressImage.Get()) progress->fillAmount = 0;
    if (engine::GameObject* mark = _notEnoughImage.Get()) mark->SetActive(true);
    // Stay messages keep coming while the cash is gone; the flag limits the vibration to one per
    // visit, and enter sets it again.
    if (_isCanShock) {
      VibrateManager::Instance().HapticVibrate(VibrateType::RigidImpact);
      _isCanShock = false;
    }
    return;
  }
  if (_needMoney <= 0 || _currentMoney == _needMoney) return;
  if (_isPlaySound) {
    SoundVolumeModule::Instance().PlaySound(kFirstPaySound, "Scene", false, 0);
    _isPlaySound = false;
  }
  const int pay = PayOf(profile.Cash(), costOnce, _needMoney - _currentMoney);
  // Worked out before _currentMoney changes: 969 paid plus 41 equals 1010, so this payment is the
  // last.
  const bool paidOff = _currentMoney + pay == _needMoney;
  Wonders* wonders = Owner();
  _enterCash += pay;
  _currentMoney += pay;
  // Ownership is recorded in the same batch as the last payment, so the two are not booked
  // separately. The callback runs inside CommitStep, while the wonder pointer is still valid.
  CommitStep(_sceneId, pay, _currentMoney, paidOff && wonders ? [wonders] { wonders->RecordOwned(); } : std::function<void()>());
  ShowCash();
  if (!paidOff) return;
  StopLoop();
  // Has to be undone here as well as on exit, or the player would remain in trade after the pad
  // disappears.
  player->InTrade = false;
  // A hidden pad hears no leave: this visit is reported now.
  ReportVisit();
  _isPlaySound = true;
  _isCanShock = false;
  if (!wonders) LOG_ERROR("wonders: the pay pad of scene {} is not under a wonder; nothing is owned", _sceneId);
  GamePlayManager::Instance().UnlockWonder();
  gameObject().SetActive(false);
}

void WonderUnlockPoint::OnTriggerExit(engine::Collider& other) {
  if (!OnPlayerLayer(other)) {
    _isPlaySound = true;
    _isCanShock = false;
    return;
  }
  _timer = 0;
  if (engine::Image* progress = _progressImage.Get()) progress->fillAmount = 0;
  if (engine::GameObject* mark = _notEnoughImage.Get()) mark->SetActive(false);
  // The loop started on enter would otherwise play on after the player walks away.
  StopLoop();
  ReportVisit();
  if (Player* player = PlayerOf(other)) player->InTrade = false;
  // Lets the first payment of the next visit play its sound again.
  _isPlaySound = true;
  _isCanShock = false;
}

}  // namespace game
