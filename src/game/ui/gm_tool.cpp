/*
 * Wires each button of the panel to one action on the running game. OnInit binds the buttons once,
 * and every press then looks up its target anew (the profile, the current scene, the advert
 * manager or the base component), so nothing found is kept between presses. Typed fields go
 * through TypedInt and scene actions through WithScene; both log and do nothing when their input
 * or scene is missing. OnOpen asks the advert manager for leave and closes the form when there is
 * none.
 */
#include "game/ui/gm_tool.h"

#include <optional>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/text/number_parse.h"
#include "framework/core/base_component.h"
#include "game/bridge/ad_manager.h"
#include "game/frame/game_entry.h"
#include "game/frame/procedures.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/world/scene.h"
#include "game/world/spawner_manager.h"

namespace game {

namespace {

// Null both when no game runs and when the running game's scene is not a Scene.
Scene* CurrentScene() {
  Game* game = CurrentGame();
  return game ? dynamic_cast<Scene*>(game->GetScene()) : nullptr;
}

// A typed decimal integer in int range; anything else is ignored with a line in the log.
std::optional<int> TypedInt(const engine::Handle<engine::Text>& field, const char* what) {
  // A missing field reads as empty text, so it takes the same path as a field that holds no
  // number.
  const std::string text = field ? field->text : std::string();
  std::optional<int> value = engine::ParseInt(text);
  if (!value) LOG_ERROR("developer panel: {} '{}' is not a whole number; ignored", what, text);
  return value;
}

// Old listeners go first, so binding again replaces the action and one press never runs it twice.
// A button missing from the content is skipped.
void Bind(engine::Handle<engine::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

// Runs `action` on the current scene, or says there is none.
void WithScene(const char* what, const std::function<void(Scene&)>& action) {
  if (Scene* scene = CurrentScene()) return action(*scene);
  LOG_ERROR("developer panel: no scene to {}", what);
}

}  // namespace

void GMTool::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  Bind(BtnClose, [this] { Close(true); });
  Bind(BtnAddCash, [this] { AddCash(); });
  Bind(BtnGameSpeed, [this] { SetGameSpeed(); });
  Bind(BtnRefreshFish, [] { WithScene("start the big fish in", [](Scene& s) { s.AddFish(); }); });
  Bind(BtnRefreshThrief, [] {
    WithScene("send a thief to", [](Scene& s) {
      // The flag is read before and after the call: before, so a second thief is not asked for;
      // after, because AddThielf reports no result here.
      if (s.HasThielfInScene) return;
      s.AddThielf();
      if (!s.HasThielfInScene)
        LOG_INFO("developer panel: no thief came (no thief is built, or the register is not open yet)");
    });
  });
  Bind(BtnRefreshBoss, [] { WithScene("send a rich man to", [](Scene& s) { s.AddRichMan(); }); });
  Bind(BtnRefreshStomach, [] {
    WithScene("send a big eater to", [](Scene&) { SpawnerManager::Instance().SpawnStomachNpc(); });
  });
  Bind(BtnFastUnlock, [this] { FastUnlock(); });
  Bind(BtnIgroneAd, [this] { SetNeedCloseAd(true); });
  Bind(BtnUseAd, [this] { SetNeedCloseAd(false); });
  if (Drop_Speed) {
    // The labels must keep the order of `speeds`, since SetGameSpeed uses the chosen index
    // directly: "X 4" is index 2 and speeds[2] is 4.
    Drop_Speed->ClearOptions();
    Drop_Speed->AddOptions({"X 1", "X 2", "X 4", "X 8"});
  }
}

void GMTool::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // A missing advert manager counts as no leave.
  AdManager* ads = AdManager::Instance();
  if (ads && ads->DeveloperToolsAllowed()) return;
  LOG_ERROR("developer panel opened without the developer switch; closed");
  Close(true);
}

void GMTool::AddCash() {
  if (std::optional<int> cash = TypedInt(Input_Cash, "cash")) Global::Instance().AddCash(*cash, CostType::None);
}

void GMTool::SetGameSpeed() {
  // Without a dropdown the index is 0, which sets speed 1. The range check keeps an index outside
  // the four speeds from reading past the array.
  const int index = Drop_Speed ? Drop_Speed->value() : 0;
  if (index < 0 || index >= static_cast<int>(speeds.size())) return;
  if (fw::BaseComponent* base = GameEntry::Base()) base->SetGameSpeed(speeds[index]);
}

void GMTool::FastUnlock() {
  std::optional<int> id = TypedInt(Input_UnlockId, "unlock id");
  if (!id) return;
  WithScene("unlock in", [&](Scene& s) { s.GMUnlockById(*id); });
}

void GMTool::SetNeedCloseAd(bool value) {
  if (AdManager* ads = AdManager::Instance()) ads->NeedCloseAd = value;
}

void RegisterGMTool() {
  auto& r = engine::ComponentRegistry::Instance();
  // A second call finds the name and leaves the first registration as it is.
  if (r.Find("GMTool")) return;
  r.Register<GMTool>("GMTool")
      .Inherit<UGuiForm>()
      .Field("BtnClose", &GMTool::BtnClose)
      .Field("BtnAddCash", &GMTool::BtnAddCash)
      .Field("BtnGameSpeed", &GMTool::BtnGameSpeed)
      .Field("BtnRefreshFish", &GMTool::BtnRefreshFish)
      .Field("BtnRefreshThrief", &GMTool::BtnRefreshThrief)
      .Field("BtnRefreshBoss", &GMTool::BtnRefreshBoss)
      .Field("BtnFastUnlock", &GMTool::BtnFastUnlock)
      .Field("BtnIgroneAd", &GMTool::BtnIgroneAd)
      .Field("BtnUseAd", &GMTool::BtnUseAd)
      .Field("BtnRefreshStomach", &GMTool::BtnRefreshStomach)
      .Field("Input_Cash", &GMTool::Input_Cash)
      .Field("Input_UnlockId", &GMTool::Input_UnlockId)
      .Field("Drop_Speed", &GMTool::Drop_Speed);
}

}  // namespace game
