#pragma once
// The main HUD and the tutorial overlay on the headless form frame: a profile on the in-memory
// store with a recording host, the reward-effect pools from the shipped templates, the texts the
// forms show, and a running game handed to the forms.
#include <string>

#include "engine/registry.h"
#include "engine/scene_file.h"
#include "framework/ui/form_service.h"
#include "game/characters/character_world.h"
#include "game/characters/player.h"
#include "game/characters/register_characters.h"
#include "game/frame/common_tip_form.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/simple_pool.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/guide_manager.h"
#include "game/progress/illustrated_handbook_manager.h"
#include "game/ui/guide_ui_form.h"
#include "game/ui/main_form.h"
#include "game/ui/main_form_links.h"
#include "game/ui/register_hud_forms.h"
#include "game/world/camera_manager.h"
#include "game/world/day_and_night_controller.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/progress/profile_test_support.h"

namespace game_test {

class HudTest : public FrameUiTest {
 protected:
  HudTest() {
    engine::RegisterEngineComponents();
    game::RegisterCharacterComponents();
    game::RegisterHudForms();
    savedWorld_ = game::CharacterWorld::Current();
    game::CharacterWorld::Current().currentPlayer = [this] { return player; };
    game::Global::Instance().Link(&Store(), &host);
    game::Global::Instance().Init();
    tables.Set("Const", 13, "Value", "0.5");
    tables.Set("Const", 12, "Value", "30|31");
    tables.Set("Audio", 27, "AudioName", "money_pickup_loop");
    for (auto [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {65, "no video"}, {66, "catch the thief"}, {67, "busy"}, {68, "basket full"}, {80, "tip a"},
             {81, "tip b"}, {82, "tip c"}, {92, "in {0} s"}, {10007, "fireworks"}, {10008, "sunbath"}})
      tables.Set("Words", id, "ChineseSimplified", text);
    poolRoot = engine::GameObject::Create("Pool");
    poolRoot->SetActive(false);
    for (const char* name : {"GotMoney", "GotMoney_Dance"}) {
      std::string error;
      std::shared_ptr<const engine::GameObject> templ = engine::SceneLoader::LoadTemplateFile(
          std::string(LADLE_SOURCE_DIR) + "/content/Assets/GameAssets/Prefabs/Preload/" + name + ".json", error);
      EXPECT_TRUE(templ) << error;
      if (templ) game::SimplePool::Instance().CreatePool(name, templ, 1, 20, &poolRoot->transform());
    }
  }
  ~HudTest() override {
    ui->CloseAllLoadedUIForms();
    game::CharacterWorld::Current() = savedWorld_;
  }

  // A fresh form service: forms read some settings once per form object.
  void RemakeFormService() {
    ui->CloseAllLoadedUIForms();
    fw::Framework::Unregister(ui.get());
    ui.reset();
    fw::FormServiceConfig config;
    config.assetRoot = std::string(LADLE_SOURCE_DIR) + "/content";
    config.groupHelperFactory = [] { return std::make_unique<game::UGuiGroupHelper>(); };
    ui = std::make_unique<fw::FormService>(config);
    fw::Framework::Register(ui.get());
    game::GameEntry::SetUI(ui.get());
  }
  game::MainForm* OpenMain() {
    auto* form = Open<game::MainForm>("MainUI", "Default");
    if (form) form->UseGame(&game);
    return form;
  }
  // Frames of `dt`: events, open forms, tweens and the game's timers.
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) Step(dt);
  }
  void Seconds(double s, double dt = kFrame) { Frames(static_cast<int>(s / dt + 0.5), dt); }

  // Starts of the coin loop so far.
  int CoinPlays() const { return Plays("Assets/GameAssets/Sounds/money_pickup_loop.ogg"); }
  game::CommonTipForm* TipForm() {
    fw::UIForm* form = ui->GetUIForm(game::AssetUtility::GetUIFormAsset("CommonTipUI"));
    return form ? form->LogicAs<game::CommonTipForm>() : nullptr;
  }
  // The tips asked for so far (queued or shown).
  size_t TipCount() { return TipForm() ? TipForm()->QueuedCount() + TipForm()->UsedTips().size() : 0; }

  game::testing_support::RecordingHost host;
  game::Game game;
  game::Player* player = nullptr;
  engine::GameObject* poolRoot = nullptr;

 private:
  game::CharacterWorld savedWorld_;
};

}  // namespace game_test
