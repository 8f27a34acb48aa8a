/*
 * Brings the game up in a fixed order, steps it frame by frame and takes it down again. Boot
 * registers types and hooks, opens the settings store, loads the boot scene and only then makes
 * the services built in code, which it ties to the game through adapters and global hooks. Frame
 * advances the engine, RunUntilGameStarts repeats it until a game exists or start-up fails, and
 * the destructor withdraws the hooks before it frees what they point at. RunHeadless chains these
 * steps and turns the outcome into an exit code.
 */
#include "game/app/application.h"

#include "game/app/activity_links.h"

#include "engine/engine.h"
#include "game/activities/grasshopper_wave_manager.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/render/material.h"
#include "engine/scene_file.h"
#include "engine/store/data_dir.h"
#include "engine/store/settings_store.h"
#include "framework/core/content_root.h"
#include "framework/core/framework.h"
#include "framework/core/register_framework.h"
#include "framework/setting/setting_component.h"
#include "framework/data_table/table_text_reader.h"
#include "framework/asset_file.h"
#include "framework/localization/xml_dictionary.h"
#include "framework/sound/recording_sound_output.h"
#include "framework/sound/sound_service.h"
#include "framework/ui/register_ui.h"
#include "game/bridge/advert_services.h"
#include "game/buildings/frame_wiring.h"
#include "game/data/data_tables.h"
#include "game/frame/game_entry.h"
#include "game/frame/ugui_group_helper.h"
#include "game/frame/game_hooks.h"
#include "game/frame/procedures.h"
#include "game/frame/resource_update_component.h"
#include "game/app/service_adapters.h"
#include "engine/host/host_bridge.h"
#include "engine/input/input.h"
#include "game/frame/register_frame.h"
#include "game/app/register_game.h"
#include "game/world/world_services.h"
#include "game/frame/startup_failure.h"
#include "game/progress/game_play_links.h"
#include "game/progress/progress_services.h"
#include "game/characters/character_tables.h"
#include "game/characters/npc_services.h"
#include "game/characters/register_characters.h"
#include "game/ui/joystick_form.h"
#include "kit/register_kit.h"
#include "game/ui/register_setting_forms.h"
#include "game/ui/register_hud_forms.h"

namespace game {

Application::Application(ApplicationOptions options)
    : options_(std::move(options)),
      context_(std::make_unique<GameContext>()),
      engine_(std::make_unique<engine::Engine>()) {
  engine_->Seed(options_.seed);
  if (options_.makeHost) {
    // The factory gets an engine that is already built and seeded. The host stays owned here, and
    // the engine is handed only the raw pointer.
    host_ = options_.makeHost(*engine_);
    engine_->SetHost(host_.get());
  }
}

Application::~Application() {
  Quit();
  // The loaded scenes go first, while the services their objects save through on the way out
  // (a pier's basket, a kitchen's shelves) are still wired; the boot scene holds the services.
  if (engine_) {
    // Walks from the back, so a scene that leaves the list would not shift the ones still to be
    // visited.
    for (size_t i = engine_->scenes().size(); i-- > 0;) {
      const engine::SceneData& scene = *engine_->scenes()[i];
      if (!scene.persistent) engine_->UnloadScene(scene.id);
    }
  }
  GameServices& hooks = GameServices::Current();
  // The form and language hooks are cleared only while they still point at this application's
  // adapters, so a hook that someone else has set since stays in place.
  if (hooks.forms == forms_.get()) hooks.forms = nullptr;
  if (hooks.language == language_.get()) hooks.language = nullptr;
  UninstallProgressServices();
  SetCharacterTableSource(nullptr);
  UninstallNpcServices();
  ResetBuildingServices();
  // The framework was given raw pointers in AdoptService, so each service is taken off its list
  // before services_.clear() frees it.
  for (auto& svc : services_) fw::Framework::Unregister(svc.get());
  // Services go while the engine they made objects in still exists.
  tables_.reset();
  // The adapters hold references to the services, so they are freed before services_.clear().
  forms_.reset();
  language_.reset();
  services_.clear();
  engine_.reset();
  host_.reset();
  context_.reset();
}

// Runs after the boot scene is loaded. The pattern is the same for tables, forms and localization:
// the service is made and registered, an adapter is built over it, and the adapter is published
// through a global hook.
void Application::MakeCodeServices() {
  auto* tables = AddService(std::make_unique<fw::DataTableService>());
  RegisterDataRowTypes(*tables);
  tables->SetTextReader(fw::MakeAssetTextReader(fw::DeferTo(engine_->mainQueue())));
  tables_ = std::make_unique<DataTableAdapter>(*tables);
  GameEntry::SetDataTable(tables_.get());
  // Progress, character and NPC code receive the table service itself here, which is why the
  // destructor uninstalls them before the services are freed.
  InstallProgressServices(*tables);
  InstallCharacterServices(*tables);
  InstallNpcServices(*tables);
  WireBuildingFrameServices(tables);
  InstallGamePlayLinks(*tables);

  fw::FormServiceConfig formConfig;
  formConfig.assetRoot = fw::ContentRoot();
  formConfig.resolve = fw::ResolveAssetPath;
  formConfig.groupHelperFactory = [] { return std::make_unique<UGuiGroupHelper>(); };
  auto* forms = AddService(std::make_unique<fw::FormService>(formConfig));
  forms_ = std::make_unique<FormAdapter>(*forms);
  GameEntry::SetUI(forms);
  GameServices::Current().forms = forms_.get();

  // Headless: sounds are recorded, not played (the desktop front end brings its own output).
  std::unique_ptr<fw::SoundOutput> output;
  // An unset factory and a factory that returns null both end in the recording output, which is
  // given a check for whether the sound's file exists under the content root.
  if (options_.soundOutput) output = options_.soundOutput();
  if (!output)
    output = std::make_unique<fw::RecordingSoundOutput>(
        [](const std::string& assetPath) { return fw::AssetFileExists(fw::ContentRoot(), assetPath); });
  auto* sound = AddService(std::make_unique<fw::SoundService>(std::move(output)));
  GameEntry::SetSound(sound);

  auto* localization = AddService(std::make_unique<fw::LocalizationService>(static_cast<fw::Language>(options_.language)));
  localization->SetDictionaryParser(
      [](fw::LocalizationService& service, std::string_view text, const std::any&) {
        return fw::ParseXmlDictionary(service, text);
      });
  language_ = std::make_unique<LanguageAdapter>(*localization);
  GameEntry::SetLocalization(localization);
  GameServices::Current().language = language_.get();
  GameServices::Current().setMultiTouch = [](bool on) { engine::Input::Current().SetMultiTouchEnabled(on); };
}

void Application::AdoptService(std::unique_ptr<fw::Service> service) {
  // Registration comes first because the move leaves `service` null. The framework's pointer stays
  // valid when the vector grows, since only the owning pointers move and not the services.
  fw::Framework::Register(service.get());
  services_.push_back(std::move(service));
}

namespace {
// Shared materials come before any scene: renderers, colour modifiers and day and night read them.
// A broken file is named in the log and the rest still load.
void LoadSharedMaterials() {
  std::string error;
  const std::string folder = fw::ContentRoot() + "/" + engine::MaterialLibrary::kFolder;
  const int loaded = engine::MaterialLibrary::Instance().LoadFolder(folder, error);
  if (!error.empty()) LOG_ERROR("materials: {}", error);
  LOG_INFO("materials: {} loaded from {}", loaded, folder);
}
}  // namespace

// Stops at the first failure with the reason in error_ and does not undo the steps already taken;
// the destructor does the clearing up. Component types are registered first because the scene file
// names them.
bool Application::Boot() {
  RegisterAllComponents();
  RegisterWorldServices();
  LinkGrasshopperWave();
  InstallAdvertServices();
  InstallScreenForms();
  InstallHudForms();
  InstallActivityLinks();
  // The root has to be set before the materials and the boot scene are looked up, since both paths
  // depend on it. An empty option leaves the current root alone.
  if (!options_.contentRoot.empty()) fw::SetContentRoot(options_.contentRoot);
  LoadSharedMaterials();

  std::string storePath = ":memory:";
  // With an in-memory store no data folder is resolved, so a missing folder cannot make Boot fail.
  if (!options_.inMemoryStore) {
    engine::DataDirResult dir = engine::ResolveDataDir(options_.dataDir);
    if (!dir) {
      error_ = "no data folder: " + dir.error;
      return false;
    }
    storePath = (dir.path / engine::kSettingsFileName).string();
  }
  engine::StoreOpenResult store = engine::SettingsStore::Open(storePath);
  if (!store) {
    error_ = "settings store '" + storePath + "': " + engine::ToString(store.status) + ": " + store.error;
    return false;
  }

  std::string error;
  std::string file = fw::ResolveAssetPath(kBootScene, error);
  // When the path cannot be resolved the load is skipped, so `error` still holds the resolver's
  // reason. A scene id of 0 means that the load failed.
  if (file.empty() || engine::SceneLoader::LoadSceneFile(*engine_, file, true, error) == 0) {
    error_ = "boot scene '" + std::string(kBootScene) + "': " + error;
    return false;
  }
  MakeCodeServices();
  // An updatable resource mode keeps its downloads beside the settings store.
  if (auto* update = fw::Framework::Get<ResourceUpdateComponent>(); update && !options_.inMemoryStore)
    update->dataFolder = std::filesystem::path(storePath).parent_path().string();
  // The settings component comes from the boot scene, so the store opened earlier can be handed
  // over only now. Without that component Boot fails, as nothing would own the store.
  if (auto* setting = fw::Framework::Get<fw::SettingComponent>()) {
    setting->SetStore(std::move(store.store));
  } else {
    error_ = "the boot scene has no settings service";
    return false;
  }
  return true;
}

// The step is the fixed frameSeconds and not measured time: at the default 1/60, 600 frames
// advance the engine by 10 seconds however long they take to run.
void Application::Frame() { engine_->Frame(options_.frameSeconds); }

// The game:: prefix picks the free function; without it the member would call itself without end.
Game* Application::CurrentGame() const { return game::CurrentGame(); }

bool Application::RunUntilGameStarts(int maxFrames) {
  // The state is looked at before each frame, so a game that already runs costs no frame and a
  // failure stops the loop early.
  for (int i = 0; i < maxFrames; ++i) {
    if (CurrentGame()) return true;
    if (StartupFailure::HasFailed()) return false;
    Frame();
  }
  // Catches a game that started in the very last frame. With maxFrames at 0 this is the only check
  // made.
  return CurrentGame() != nullptr;
}

void Application::Quit() {
  if (quit_ || !engine_) return;
  // Set before the message goes out, so a second call, such as the destructor's after RunHeadless
  // has quit, does nothing.
  quit_ = true;
  engine_->SendApplicationQuit();
}

int RunHeadless(const ApplicationOptions& options) {
  Application app(options);
  if (!app.Boot()) {
    LOG_ERROR("start-up failed: {}", app.Error());
    return 1;
  }
  if (!app.RunUntilGameStarts(options.maxFrames)) {
    LOG_ERROR("start-up did not reach the game: {}",
              StartupFailure::HasFailed() ? StartupFailure::Message() : "timed out");
    return 1;
  }
  LOG_INFO("game started in scene {}", app.CurrentGame()->SceneId());
  Game* game = app.CurrentGame();
  // maxFrames is used a second time here: with 600, up to 600 frames may go into starting and up
  // to 600 more into playing, 20 seconds of engine time at the default step.
  for (int i = 0; i < options.maxFrames && !StartupFailure::HasFailed(); ++i) app.Frame();
  LOG_INFO("headless run ended after {:.1f} s of game time", game->GameTime);
  app.Quit();
  // A failure recorded after the game had started still gives exit code 1.
  return StartupFailure::HasFailed() ? 1 : 0;
}

}  // namespace game
