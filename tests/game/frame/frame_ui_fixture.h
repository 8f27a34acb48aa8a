/*
 * Builds the service stack in the fixture's constructor and takes it down in its destructor, so a
 * derived test starts with one frame already run. Tests put cells into the tables, open forms by
 * name, and move time on with Step or Run. They then look at the forms, the settings store or the
 * journal of sounds played. The content root and the service registry are shared beyond one test,
 * so the destructor restores the first and unregisters from the second.
 */
#pragma once
// A headless running frame for the screen forms: the framework root with events, settings (in
// memory) and resources, the form, sound and localization services, design cells by hand, and
// frames that also drive the game's timers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/store/settings_store.h"
#include "framework/core/content_root.h"
#include "framework/core/framework.h"
#include "framework/core/framework_root.h"
#include "framework/data_table_hook.h"
#include "framework/event/event_component.h"
#include "framework/localization/localization_service.h"
#include "framework/resource/resource_component.h"
#include "framework/setting/setting_component.h"
#include "framework/sound/recording_sound_output.h"
#include "framework/sound/sound_service.h"
#include "framework/ui/form_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_hooks.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/timer_manager.h"
#include "game/frame/ugui_group_helper.h"
#include "game/frame/vibrate_manager.h"
#include "game/ui/register_setting_forms.h"

namespace game_test {

// Design-table cells set by the test.
class CellTables : public fw::DataTableHook {
 public:
  // Keyed by table name, row id and column name; setting the same cell twice keeps the later
  // value.
  std::map<std::tuple<std::string, int, std::string>, std::string> cells;
  void Set(const std::string& table, int id, const std::string& column, std::string value) {
    cells[{table, id, column}] = std::move(value);
  }
  void LoadDataTable(const std::string&, const std::string&, std::any) override {}
  // Returns no cells whatever has been set, so values given through Set can be seen only by
  // TryGetCell.
  std::vector<std::string> RowCells(const std::string&, const std::vector<std::string>&) const override { return {}; }
  bool TryGetCell(const std::string& table, int id, const std::string& column, std::string& out) const override {
    auto it = cells.find({table, id, column});
    // A missing cell leaves the caller's string untouched.
    if (it == cells.end()) return false;
    out = it->second;
    return true;
  }
};

class FrameUiTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30;

  // Two roots are in play: the general content root points at test fixtures, while formRoot, by
  // default the shipped content, is where the form service looks. A derived test can pass another
  // form root.
  explicit FrameUiTest(std::string formRoot = std::string(LADLE_SOURCE_DIR) + "/content") {
    fw::SetContentRoot(std::string(LADLE_FIXTURES_DIR) + "/frame_ui");
    game::RegisterSettingForms();

    auto* root = engine::GameObject::Create("GameFramework");
    root->AddComponent<fw::FrameworkRoot>();
    events = root->AddComponent<fw::EventComponent>();
    setting = root->AddComponent<fw::SettingComponent>();
    // The in-memory store starts empty for each test and leaves no file behind.
    setting->SetStore(std::move(engine::SettingsStore::Open(":memory:").store));
    resources = root->AddComponent<fw::ResourceComponent>();
    root->AddComponent<game::GameEntry>();
    game::GameEntry::InitBuiltinComponents();

    fw::FormServiceConfig config;
    config.assetRoot = formRoot;
    config.groupHelperFactory = [] { return std::make_unique<game::UGuiGroupHelper>(); };
    ui = std::make_unique<fw::FormService>(config);
    auto out = std::make_unique<fw::RecordingSoundOutput>([](const std::string&) { return true; });
    // The pointer is taken before ownership moves to the sound service on the next line;
    // afterwards the local is null.
    output = out.get();
    sound = std::make_unique<fw::SoundService>(std::move(out));
    localization = std::make_unique<fw::LocalizationService>(fw::Language::ChineseSimplified);
    for (fw::Service* s : Services()) fw::Framework::Register(s);
    game::GameEntry::SetUI(ui.get());
    game::GameEntry::SetSound(sound.get());
    game::GameEntry::SetLocalization(localization.get());
    game::GameEntry::SetDataTable(&tables);
    tables.Set("Audio", 9, "AudioName", "click");
    resources->InitResources([] {});
    engine.Frame(kFrame);
  }

  // Services are unregistered while they still exist. The form service is then destroyed by hand,
  // because members die in reverse order of declaration and sound and localization would otherwise
  // go before it.
  ~FrameUiTest() override {
    for (fw::Service* s : Services()) fw::Framework::Unregister(s);
    ui.reset();
    fw::SetContentRoot(previousRoot_);
  }

  // The list is built from the current pointers, so it must be called after the three services are
  // created and before any is reset.
  std::vector<fw::Service*> Services() { return {ui.get(), sound.get(), localization.get()}; }

  // One frame of `dt` real seconds; the game's timers follow the scaled time, as Game.Update does.
  void Step(double dt = kFrame) {
    // The engine frame comes first, so the timers get the delta times of this frame, not the one
    // before.
    engine.Frame(dt);
    game::TimerManager::Instance().Update(engine.deltaTime(), engine.unscaledDeltaTime());
  }
  // Frames until `seconds` of real time have passed.
  void Run(double seconds) {
    // Rounds up to whole frames: 0.1 seconds gives 3 and 0.05 gives 2. The small tolerance stops
    // rounding in the repeated additions from adding an extra frame, and zero seconds runs none.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Step();
  }

  void SetLanguage(fw::Language language) { localization->SetLanguage(language); }
  engine::SettingsStore& Store() { return *setting->Store(); }

  template <class T>
  T* Open(const std::string& name, const std::string& group, const fw::UserData& data = {}) {
    // The form is looked up by id straight after the open call, so the result is null when no form
    // exists at that moment.
    int id = ui->OpenUIForm(game::AssetUtility::GetUIFormAsset(name), group, data);
    fw::UIForm* form = ui->GetUIForm(id);
    return form ? form->LogicAs<T>() : nullptr;
  }
  bool IsOpen(const std::string& name) const { return ui->HasUIForm(game::AssetUtility::GetUIFormAsset(name)); }

  // How many times the sound asset was started.
  int Plays(const std::string& assetPath) const {
    int n = 0;
    // Counts starts since the fixture was built, with an exact path match; other kinds of journal
    // entry are ignored.
    for (const auto& e : output->Journal())
      if (e.kind == fw::SoundJournalEntry::Kind::Play && e.assetPath == assetPath) ++n;
    return n;
  }

  // Initialised before the constructor body changes the content root, so it holds the value to
  // restore.
  std::string previousRoot_ = fw::ContentRoot();
  engine::Engine engine;
  fw::EventComponent* events = nullptr;
  fw::SettingComponent* setting = nullptr;
  fw::ResourceComponent* resources = nullptr;
  // Declared before the services, so it outlives them; GameEntry is given its address, not a copy.
  CellTables tables;
  std::unique_ptr<fw::FormService> ui;
  // Not owned: it points into the sound service and is valid only while that lives.
  fw::RecordingSoundOutput* output = nullptr;
  std::unique_ptr<fw::SoundService> sound;
  std::unique_ptr<fw::LocalizationService> localization;
};

}  // namespace game_test
