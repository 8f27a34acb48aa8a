/*
 * Shared pieces for pads: finding widgets in a pad's object tree, driving its bubble, its stand
 * sound and its rewarded video request. FindTradeBubble fills the handles by path, and the setters
 * test a handle before using it, so a pad may lack a widget. Video answers arrive as strings,
 * which ReadPadVideoAnswer turns into an enum.
 */
#include "game/world/pad_widgets.h"

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/ui/graphic.h"
#include "game/bridge/ad_manager.h"
#include "game/characters/player.h"
#include "game/frame/layer_tools.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/vibrate_manager.h"
#include "game/frame/world_canvas_camera.h"
#include "game/world/world_links.h"

namespace game {

namespace {
constexpr int kStandSound = 25;
}  // namespace

bool OnPlayerLayer(const engine::Collider& other) { return other.gameObject().layer() == LayerTools::Player(); }

// Null if the roleOf hook is unset, the object has no role, or the role is not a Player.
Player* PadPlayerOf(engine::Collider& other) {
  auto& links = WorldLinks::Current();
  return dynamic_cast<Player*>(links.roleOf ? links.roleOf(other.gameObject()) : nullptr);
}

engine::Handle<engine::GameObject> PadObjectAt(engine::Transform& root, const char* path) {
  engine::Transform* t = root.Find(path);
  return engine::Handle<engine::GameObject>(t ? &t->gameObject() : nullptr);
}

void PadBubble::FindTradeBubble(engine::Transform& pad) {
  bg = PadObjectAt(pad, "TipsCanvas/Bg");
  cashImage = PadObjectAt(pad, "TipsCanvas/Bg/CashImage");
  cashText = PadWidgetAt<engine::Text>(pad, "TipsCanvas/Bg/CashImage/CashText");
  progressImage = PadWidgetAt<engine::Image>(pad, "TipsCanvas/Bg/ProgressImage");
  notEnoughImage = PadObjectAt(pad, "TipsCanvas/Bg/NotEnoughImage");
  // The same path is looked up twice, once for the object and once for its Image component.
  iconImage = PadObjectAt(pad, "TipsCanvas/Bg/IconImage");
  icon = PadWidgetAt<engine::Image>(pad, "TipsCanvas/Bg/IconImage");
  videoIcon = PadObjectAt(pad, "TipsCanvas/Bg/IconImage/VideoIcon");
  freeIcon = PadObjectAt(pad, "TipsCanvas/Bg/IconImage/FreeIcon");
  nameText = PadWidgetAt<engine::Text>(pad, "TipsCanvas/NameText");
  if (engine::Transform* canvas = pad.Find("TipsCanvas")) UseWorldCanvasCamera(canvas->gameObject());
}

// The value is stored even when the pad has no progress image.
void PadBubble::SetFill(float value) {
  fill = value;
  if (engine::Image* img = progressImage.Get()) img->fillAmount = value;
}

void PadBubble::SetBubbleScale(float scale) {
  if (engine::GameObject* b = bg.Get()) b->transform().SetLocalScale({scale, scale, scale});
}

void PadBubble::ShowNotEnough(bool shown) {
  notEnough = shown;
  if (notEnoughImage) notEnoughImage->SetActive(shown);
}

void PadBubble::ShowRefused(bool& canShock) {
  SetBubbleScale(0.8f);
  SetFill(0);
  ShowNotEnough(true);
  // canShock belongs to the caller and works as a one-shot: the first refusal vibrates and clears
  // it, and later ones just reset the bubble until the caller sets it again.
  if (!canShock) return;
  canShock = false;
  VibrateManager::Instance().HapticVibrate(VibrateType::RigidImpact);
}

void PadStandSound::Start() {
  // A negative _id means nothing is playing, so repeated calls do not stack sounds.
  if (_id < 0 && SoundVolumeModule::HasInstance()) _id = SoundVolumeModule::Instance().PlaySound(kStandSound, "Scene", true, 0);
}

void PadStandSound::Stop() {
  if (_id >= 0 && SoundVolumeModule::HasInstance()) SoundVolumeModule::Instance().StopSound(_id);
  _id = -1;
}

void AskPadVideo(const PadVideoHook& hook, const std::string& sceneId, ADType placement, PadRewardCallback answer,
                 std::string_view pad) {
  // The hook comes first, then the advert manager. With neither, the answer is called before this
  // function returns, so callers must be ready for it at once.
  if (hook) return hook(sceneId, placement, std::move(answer));
  if (AdManager* ads = AdManager::Instance()) return ads->ShowRewardedAd(sceneId, placement, std::move(answer));
  LOG_ERROR("{}: a video asked for without an advert object", pad);
  answer("AdFail");
}

// The match is exact, so "adsuccess" would read as Other.
PadVideoAnswer ReadPadVideoAnswer(const std::string& result) {
  if (result == "AdSuccess") return PadVideoAnswer::Granted;
  if (result == "AdFail") return PadVideoAnswer::Refused;
  return PadVideoAnswer::Other;
}

}  // namespace game
