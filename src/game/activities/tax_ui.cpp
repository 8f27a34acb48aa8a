/*
 * Shows a countdown bubble over a guest and turns a watched video into a tip or a big-stomach
 * order. Init or InitStomach takes a pooled bubble, finds its widgets and adds a guide marker;
 * Update then counts down and follows the guest, and Shut gives it all back. The end is signalled
 * through NeedRemove, set by the time-out or by a paid video, and Shut is left to the owner. Video
 * results may arrive after the bubble is gone, so their callbacks hold the Shared block and not
 * the TaxUI.
 */
#include "game/activities/tax_ui.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/text/number_parse.h"
#include "engine/transform.h"
#include "engine/ui/raycast.h"
#include "game/bridge/ad_manager.h"
#include "game/characters/customer.h"
#include "game/characters/role.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/procedures.h"
#include "game/frame/simple_pool.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/ui_func.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"
#include "game/progress/locking_data.h"
#include "game/progress/progress_tables.h"
#include "game/world/camera_manager.h"

namespace game {

namespace {
constexpr int kTipAdFail = 65;
constexpr const char* kRichManIcon = "Hud/pelm_q";
constexpr const char* kStomachIcon = "Icon/pelm_eater_icon";

// Without an advert object the callback still runs, at once and with "AdFail", so a tap ends in
// the failure tip. The callback is moved only on the path that returns, which leaves it usable
// below.
void RequestVideo(ADType type, AdManager::RewardCallback callback) {
  std::string scene = std::to_string(Global::Instance().CurrentSceneId());
  if (AdManager* ad = AdManager::Instance()) return ad->ShowRewardedAd(scene, type, std::move(callback));
  LOG_ERROR("rewarded video {} asked for without an advert object", ToString(type));
  callback("AdFail");
}

// Also hands back the id, which the caller needs for its log text; 0 means no unlock and gives a
// null row.
const TBUnlockBase* LastUnlockRow(int& id) {
  Game* game = CurrentGame();
  LockingData* progress = game && game->CurrentLockingData ? game->CurrentLockingData.get() : nullptr;
  id = progress ? progress->GetLastLock() : 0;
  return id ? Tables().Unlock(id) : nullptr;
}
}  // namespace

float TaxDuration(int constId, float fallback) {
  std::string text = Game::GetConstValue(constId);
  std::optional<int> v = engine::ParseInt(text);
  // Zero is refused as well as unreadable text: Update treats a duration of 0 or less as not
  // running, so such a bubble would never time out.
  if (!v || *v <= 0) {
    LOG_ERROR("Const {} ('{}') is not a whole number of seconds above 0; the tax bubble lasts {} s", constId, text,
              fallback);
    return fallback;
  }
  return static_cast<float>(*v);
}

int TaxTip(const std::string& tipPrice, int unlockId) {
  std::optional<int> v = engine::ParseInt(tipPrice);
  if (!v) {
    LOG_ERROR("UnlockBase {}: TipPrice '{}' is not a whole number; the tip is {}", unlockId, tipPrice,
              TaxUI::kDefaultRichManPay);
    return TaxUI::kDefaultRichManPay;
  }
  return *v;
}

// Gives video results a way to flag this bubble without holding it. The address stays valid
// because the class cannot be copied, and the destructor nulls it so that a late result skips the
// write.
TaxUI::TaxUI() { _shared->needRemove = &NeedRemove; }

TaxUI::~TaxUI() { _shared->needRemove = nullptr; }

// The common start of both kinds. If the pool gives no bubble, the timer is still set, so Update
// still runs out and raises NeedRemove.
void TaxUI::Place(const std::string& pool, Role& owner, engine::RectTransform* root, int durationConst,
                  float fallback) {
  prefabName = pool;
  _owner = &owner;
  // The raw pointer is usable only while this token lives; Owner() checks it before each use.
  _ownerLife = owner.LifeToken();
  _root = root;
  if (SPool* p = SimplePool::Instance().GetPool(pool)) {
    if (engine::GameObject* go = p->Spawn(true)) {
      go->transform().SetParent(root ? &root->transform() : nullptr, false);
      go->transform().SetLocalPosition({});
      go->transform().SetLocalRotation(engine::Quat::Identity());
      go->transform().SetLocalScale({1, 1, 1});
      _bubbleObject = go;
    }
  } else {
    LOG_ERROR("no pool named '{}'; the tax bubble is not shown", pool);
  }
  _timer = 0;
  _duration = TaxDuration(durationConst, fallback);
  _isTimeOver = false;
}

// The stomach bubble is searched without the money text. A missing widget leaves its handle empty,
// and the later code skips it.
void TaxUI::FindWidgets(bool withMoney) {
  engine::GameObject* go = _bubbleObject.Get();
  if (!go) return;
  auto find = [go](const char* path) { return go->transform().Find(path); };
  if (withMoney)
    if (engine::Transform* t = find("money/Text")) _taxText = t->gameObject().GetComponent<engine::Text>();
  if (engine::Transform* t = find("progressbg/time")) _timeText = t->gameObject().GetComponent<engine::Text>();
  if (engine::Transform* t = find("progressbg/progress")) _progress = t->gameObject().GetComponent<engine::Image>();
  if (engine::Transform* t = find("qipao")) _btn = t->gameObject().GetComponent<GMButton>();
  if (GMButton* b = _btn.Get()) {
    // The object comes from a pool and may carry the listener of an earlier bubble, which would
    // make one tap act twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { Click(); });
  } else {
    LOG_ERROR("tax bubble '{}' has no button 'qipao'", prefabName);
  }
}

// Needs _duration, so it must come after Place.
void TaxUI::MakeMarker(const std::string& icon) {
  engine::Transform* target = _owner ? _owner->GetRoot() : nullptr;
  _bubbleId = GuideManager::Instance().CreateBubble(target, icon, [] { return true; }, _duration, nullptr);
}

void TaxUI::Init(engine::GameObject*, Role& owner, engine::RectTransform* root) {
  int unlockId = 0;
  // With no unlock row _money keeps kDefaultRichManPay.
  if (const TBUnlockBase* row = LastUnlockRow(unlockId)) _money = TaxTip(row->TipPrice, unlockId);
  // The video callback reads the sum from here, so it must be set before the button can be tapped.
  _shared->money = _money;
  Place("RichManTax", owner, root, kRichManDurationConst, kRichManDefault);
  FindWidgets(true);
  if (engine::Text* t = _taxText.Get()) t->text = std::to_string(_money);
  MakeMarker(kRichManIcon);
}

void TaxUI::InitStomach(engine::GameObject*, Role& owner, engine::RectTransform* root) {
  // Picks the branch in Click and lets Shut reset the guest's order on a time-out.
  _isStomach = true;
  Place("StomachTax", owner, root, kStomachDurationConst, kStomachDefault);
  FindWidgets(false);
  MakeMarker(kStomachIcon);
}

void TaxUI::Update(float elapseSeconds, float) {
  // After the time-out the bubble stands still until Shut; a duration of 0 means Place has not
  // run.
  if (_isTimeOver || _duration <= 0) return;
  _timer += elapseSeconds;
  if (_timer > _duration) {
    NeedRemove = true;
    _isTimeOver = true;
    // Clamped so that the last frame shows a full bar and "0s" instead of a negative time.
    _timer = _duration;
  }
  // With a duration of 15 and a timer of 3.4 the fill is about 0.23 and the text reads "11s",
  // since 11.6 is rounded down.
  if (engine::Image* p = _progress.Get()) p->fillAmount = _timer / _duration;
  if (engine::Text* t = _timeText.Get())
    t->text = std::to_string(static_cast<int>(std::floor(_duration - _timer))) + "s";

  Role* owner = Owner();
  if (!owner) {
    // The guest has gone: the bubble stays where it is and its marker goes.
    if (_bubbleId != -1) GuideManager::Instance().DestroyBubble(_bubbleId);
    _bubbleId = -1;
    return;
  }
  engine::Camera* cam = CameraManager::Instance().MainCamera.Get();
  engine::Transform* guest = owner->GetRoot();
  engine::RectTransform* root = _root.Get();
  engine::GameObject* bubble = _bubbleObject.Get();
  if (!cam || !guest || !root || !bubble) return;
  // Aims half a unit above the guest's root, then converts that point from world to screen and
  // from screen to the layer's own coordinates.
  engine::Vec3 screen = cam->WorldToScreenPoint(guest->position() + engine::Vec3{0, 0.5f, 0});
  engine::Vec2 local;
  // The layer is a screen overlay: its conversion needs no camera.
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, {screen.x, screen.y}, nullptr, local))
    return;
  // A fixed offset in layer units: a local point of (100, 200) puts the bubble at (90, 250).
  if (auto* rect = bubble->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({local.x - 10, local.y + 50});
}

void TaxUI::Click() {
  if (_isStomach) StomachClick();
  else RichManClick();
}

void TaxUI::RichManClick() {
  // Held strongly: a result after the bubble ended still pays the tip, once.
  std::shared_ptr<Shared> s = _shared;
  RequestVideo(ADType::RichManTip, [s](const std::string& result) {
    if (result == "AdSuccess") {
      if (s->paid) return;
      s->paid = true;
      EventExtension::Fire(GameEntry::Event(), CustomEventType::GotTax, nullptr, s->money, CostType::CT_TAX);
      // Null once the bubble has been destroyed; the tip has been paid by then all the same.
      if (s->needRemove) *s->needRemove = true;
      SoundVolumeModule::Instance().PlaySound(kCollectSound, "Scene", false, 0);
    } else if (result == "AdFail") {
      UIFunc::ShowTip(LanguageTool::GetLang(kTipAdFail));
    }
  });
}

// Takes the owner and its life token by copy, because the TaxUI may be gone when the result comes.
void TaxUI::StomachClick() {
  std::shared_ptr<Shared> s = _shared;
  Role* owner = _owner;
  std::weak_ptr<const int> life = _ownerLife;
  RequestVideo(ADType::BigEater, [s, owner, life](const std::string& result) {
    if (result == "AdSuccess") {
      // A result after the bubble ended turns nobody; nor does one whose guest has left.
      if (s->ended || s->paid) return;
      // Set before the guest is checked, so a repeated result does nothing even when the guest has
      // left.
      s->paid = true;
      if (s->needRemove) *s->needRemove = true;
      if (life.expired()) return;
      if (auto* customer = dynamic_cast<Customer*>(owner)) customer->ChangeStomachModel();
    } else if (result == "AdFail") {
      UIFunc::ShowTip(LanguageTool::GetLang(kTipAdFail));
    }
  });
}

void TaxUI::Shut() {
  // Set first: from here on a stomach result is ignored, while a rich man's tip can still be paid.
  _shared->ended = true;
  // Only a time-out resets the order. A bubble closed by a paid video has not run out, so the
  // changed stomach stays.
  if (_isTimeOver && _isStomach)
    if (auto* customer = dynamic_cast<Customer*>(Owner())) customer->ResetKitOrder();
  // The listener captures this, and the recycled button may outlive it.
  if (GMButton* b = _btn.Get()) b->onClick.RemoveAllListeners();
  if (engine::GameObject* go = _bubbleObject.Get()) {
    if (SPool* p = SimplePool::Instance().GetPool(prefabName)) p->Recycle(go);
    else engine::Destroy(go);
  }
  _bubbleObject = nullptr;
  if (_bubbleId != -1) GuideManager::Instance().DestroyBubble(_bubbleId);
  _bubbleId = -1;
}

}  // namespace game
