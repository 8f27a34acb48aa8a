/*
 * Carries start-up from language and build data, through resource initialisation and preloading,
 * to the running game. Each procedure does its work in OnEnter or in load callbacks and moves on
 * through ChangeProcedure, mostly from OnUpdate. Preload keeps one flag per table or template, and
 * those flags decide when it may hand over. Errors there stop the chain through a sticky failure
 * flag, while Splash falls back to the resources at hand when the update road cannot be used.
 */
#include "game/frame/procedures.h"

#include <filesystem>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "framework/core/base_component.h"
#include "framework/data_table_hook.h"
#include "framework/event/event_component.h"
#include "framework/event/framework_events.h"
#include "framework/procedure/procedure_component.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/frame/resource_update_component.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"
#include "game/frame/update_procedures.h"

namespace game {

namespace {
// Without a base component this answers false, so start-up takes the ordinary resource path.
bool EditorResourceMode() {
  fw::BaseComponent* base = GameEntry::Base();
  return base && base->editorResourceMode;
}
}  // namespace

// ---- Launch ----

const char* ProcedureLaunch::VariantOf(int language) {
  // Launch passes 0 when there is no language service; 0 has no case of its own and so gives
  // "zh-cn".
  switch (language) {
    case 8: return "zh-cn";
    case 9: return "zh-tw";
    case 14: return "en-us";
    case 28: return "ko-kr";
    default: return "zh-cn";
  }
}

void ProcedureLaunch::OnEnter(fw::ProcedureOwner&) {
  ResourceUpdateComponent* update = GameEntry::ResourceUpdate();
  // Build information has to be parsed here, because Splash reads InternalGameVersion from it when
  // it sets up updatable resources.
  if (update) update->InitBuildInfo();

  fw::LanguageSource* loc = GameServices::Current().language;
  fw::BaseComponent* base = GameEntry::Base();
  bool editorLanguage = EditorResourceMode() && base && base->editorLanguage != 0;
  // The language is set explicitly unless editor resource mode names its own non-zero language; in
  // that case the service is left untouched.
  if (!editorLanguage && loc) loc->SetLanguage(loc->Language());

  // The variant has to be chosen before Splash calls InitResources. Editor resource mode skips
  // both steps.
  if (!EditorResourceMode()) {
    if (fw::ResourceComponent* res = GameEntry::Resource()) {
      if (!loc) FW_DEBUG("no localization service: resource variant from the default language");
      res->SetCurrentVariant(VariantOf(loc ? loc->Language() : 0));
    }
  }
  if (update) update->InitDefaultDictionary();
}

void ProcedureLaunch::OnUpdate(fw::ProcedureOwner& owner, double, double) {
  ChangeProcedure<ProcedureSplash>(owner);
}

// ---- Splash ----

void ProcedureSplash::StartUpdateRoad(fw::ProcedureOwner& owner, fw::ResourceComponent& res) {
  ResourceUpdateComponent* update = GameEntry::ResourceUpdate();
  // The completion callback may run after this function has returned, so it keeps the machine's
  // address; the machine must outlive the initialisation.
  fw::ProcedureOwner* machine = &owner;
  if (!update || update->dataFolder.empty()) {
    LOG_ERROR("updatable resources need a data folder; the shipped resources are used");
    // Switching the mode makes later Splash updates take the Package branch, where initRequested_,
    // set by the caller, keeps them from initialising a second time.
    res.resourceMode = fw::ResourceMode::Package;
    res.InitResources([this, machine] { ChangeProcedure<ProcedurePreload>(*machine); });
    return;
  }
  const BuildInfo* build = update->GetBuildInfo();
  fw::UpdatableSettings settings;
  settings.cacheFolder = std::filesystem::path(update->dataFolder) / "ResourceCache";
  // Version 0 stands in when no build information was parsed.
  settings.internalGameVersion = build ? build->InternalGameVersion : 0;
  settings.caFile = update->UpdateCaFile;
  res.SetUpdatable(std::move(settings));
  // Initialised whatever the road's outcome: the active set, or the shipped files, serve Preload.
  res.InitResources(nullptr);
  UpdateRoadProcedure::StartRoad(owner);
  // ChangeProcedure returning false means the target is not in the machine's list, so Preload is
  // entered directly instead of leaving Splash waiting forever.
  if (!ChangeProcedure<ProcedureCheckVersion>(owner)) {
    LOG_ERROR("the resource-update procedures are not listed; going on with the resources at hand");
    ChangeProcedure<ProcedurePreload>(owner);
  }
}

// Re-entering Splash has to allow a new request, since the flag stays true after the previous
// visit.
void ProcedureSplash::OnEnter(fw::ProcedureOwner&) { initRequested_ = false; }

void ProcedureSplash::OnUpdate(fw::ProcedureOwner& owner, double, double) {
  if (EditorResourceMode()) {
    ChangeProcedure<ProcedurePreload>(owner);
    return;
  }
  fw::ResourceComponent* res = GameEntry::Resource();
  if (!res) {
    // The flag doubles as "already reported": OnUpdate comes back every frame, and the failure
    // should be raised once. Splash then stays current.
    if (!initRequested_) StartupFailure::Report("no resource service");
    initRequested_ = true;
    return;
  }
  if (res->resourceMode != fw::ResourceMode::Package) {
    // The flag is set whatever the road does, so its set-up runs once even if Splash is still
    // current on the next update.
    if (!initRequested_) StartUpdateRoad(owner, *res);
    initRequested_ = true;
    return;
  }
  // Asked once; completion changes procedure once (the change only acts while Splash is current).
  if (initRequested_) return;
  initRequested_ = true;
  fw::ProcedureOwner* machine = &owner;
  res->InitResources([this, machine] { ChangeProcedure<ProcedurePreload>(*machine); });
}

// ---- Preload ----

const std::vector<std::string>& ProcedurePreload::DataTableNames() {
  // OnLoadDataTableSuccess compares against "ItemBase", "CharacterPrefab" and "BuildUpgradeBase"
  // literally, so renaming one of these here without changing it there would drop the templates
  // that table asks for.
  static const std::vector<std::string> names = {
      "ItemBase", "CharacterBase", "CharacterUpgradeBase", "CharacterPrefab", "StageBase", "UnlockBase",
      "NpcBase", "Cloth", "Fishing", "BuildUpgradeBase", "Const", "Audio", "Makewine", "PriceTag", "Steer",
      "SpecialPlay", "Wonder", "SkinSheet", "Words", "Dance", "Locus", "archives", "Entry", "Evaluate"};
  return names;
}

const std::vector<std::string>& ProcedurePreload::Preloads() {
  // Each name serves three times: to build the asset path, as the key in m_LoadedFlag and as the
  // pool's name.
  static const std::vector<std::string> names = {
      "FishCar", "TradeArea", "UnlockPoint", "DirtyItem", "Grasshopper", "PlayerCanvas", "NpcCanvas",
      "CapacityCanvas", "CoconutChickenCanvas", "Disappear", "FishEffect", "RestEffect", "Catch",
      "CatchLocust", "GotMoney", "LevelUp_Characters", "Characters_Unlock", "WineMakingCanvas",
      "Building_LevelUp", "CookingEffect", "ThielfSwithMode", "Cleam_Effect", "SunBath", "Repel_Effect",
      "Grasshopper_Effect", "Tree_Effect", "Fish_Effect", "Fish_Effect02", "CookingEffect_Large",
      "CookingEffect_Large2", "EatingEffect", "Dancing_Effect", "Happy", "Angry", "Agitate", "Delicious",
      "SpeedUp", "GotMoney_Dance"};
  return names;
}

// Failing does not change procedure. It only sets the flag that makes OnUpdate return early, so
// Preload stays current until it is left or entered again.
void ProcedurePreload::Fail(const std::string& message) {
  failed_ = true;
  StartupFailure::Report(message);
}

void ProcedurePreload::OnEnter(fw::ProcedureOwner&) {
  failed_ = false;
  fw::EventComponent* events = GameEntry::Event();
  // Handlers are subscribed before any table is requested, so a load that reports straight away is
  // still heard.
  if (events) {
    events->Subscribe(fw::kLoadDataTableSuccessEventId,
                      {fw::HandlerKey::Of(this, &ProcedurePreload::OnLoadDataTableSuccess),
                       [this](const void* s, const fw::GameEventArgs& e) { OnLoadDataTableSuccess(s, e); }});
    events->Subscribe(fw::kLoadDataTableFailureEventId,
                      {fw::HandlerKey::Of(this, &ProcedurePreload::OnLoadDataTableFailure),
                       [this](const void* s, const fw::GameEventArgs& e) { OnLoadDataTableFailure(s, e); }});
  }
  // The pool root is looked up before any request, because OnTemplateLoaded passes it to each new
  // pool.
  _pool = FindPoolRoot();
  if (!_pool) LOG_ERROR("no \"Pool\" object: idle pooled objects hang at the scene root");
  // The user data carries the template name given in RequestTemplate; the first argument is not
  // used as the key.
  callbacks_.success = [this](const std::string& n, const fw::Asset& a, double, const std::any& u) {
    OnTemplateLoaded(n, a, u);
  };
  callbacks_.failure = [this](const std::string& n, fw::LoadResourceStatus s, const std::string& err,
                              const std::any&) { OnTemplateFailed(n, s, err); };
  // Flags from an earlier visit would otherwise count as finished and make RequestTemplate skip
  // its loads.
  m_LoadedFlag.clear();

  fw::DataTableHook* tables = GameEntry::DataTable();
  if (!events || !tables) {
    Fail(!events ? "no event service" : "no design-table service");
  } else {
    for (const std::string& name : DataTableNames()) {
      std::string path = AssetUtility::GetDataTableAsset(name, false);
      // The flag goes in before the request. The other way round, a load finishing inside
      // LoadDataTable would have its true overwritten and Preload would wait forever.
      m_LoadedFlag[path] = false;
      tables->LoadDataTable(name, path, std::any(this));
    }
  }
  for (const std::string& name : Preloads()) RequestTemplate(name, AssetUtility::GetPreLoadAsset(name));
}

void ProcedurePreload::RequestTemplate(const std::string& name, const std::string& assetPath) {
  // Presence counts, not the value: a name still loading is skipped as well. If two ItemBase rows
  // name the same Prefab, the first call loads it and the second returns here. Across lists, the
  // first request decides the asset path.
  if (m_LoadedFlag.count(name)) return;
  m_LoadedFlag[name] = false;
  fw::ResourceComponent* res = GameEntry::Resource();
  if (!res) return Fail("no resource service to load template '" + assetPath + "'");
  res->LoadAsset(assetPath, fw::AssetKind::Template, callbacks_, std::any(name));
}

namespace {
// Table events reach every subscriber, so this picks out the loads this procedure started. The
// pointer form of any_cast gives null on a different type, which lets user data from other callers
// pass without an exception. The type must match exactly what OnEnter stored, a non-const
// ProcedurePreload pointer.
template <class Args>
const Args* OwnLoad(const fw::GameEventArgs& e, const ProcedurePreload* self) {
  auto* args = dynamic_cast<const Args*>(&e);
  if (!args) return nullptr;
  auto* owner = std::any_cast<ProcedurePreload*>(&args->userData);
  return owner && *owner == self ? args : nullptr;
}
}  // namespace

void ProcedurePreload::OnLoadDataTableSuccess(const void*, const fw::GameEventArgs& e) {
  const auto* args = OwnLoad<fw::LoadDataTableSuccessEventArgs>(e, this);
  if (!args) return;
  // This works only while the event returns the same path string OnEnter used as the key; a
  // different spelling would add a new entry and leave the old one false.
  m_LoadedFlag[args->assetPath] = true;
  fw::DataTableHook* tables = GameEntry::DataTable();
  if (!tables) return;
  // The templates a table names are asked for in the same callback as the table's own flag, so
  // no update can see the table done before they are.
  if (args->tableName == "ItemBase") {
    // Each new name adds a false flag, so the set OnUpdate waits for grows while tables arrive.
    for (const std::string& n : tables->RowCells("ItemBase", {"Prefab"}))
      RequestTemplate(n, AssetUtility::GetItemAsset(n));
  } else if (args->tableName == "CharacterPrefab") {
    for (const std::string& n : tables->RowCells("CharacterPrefab", {"Prefab"}))
      RequestTemplate(n, AssetUtility::GetPlayerAsset(n));
  } else if (args->tableName == "BuildUpgradeBase") {
    // Two columns feed one list, and a prefab appearing in both is loaded once.
    for (const std::string& n : tables->RowCells("BuildUpgradeBase", {"BuildPrefabs", "ChairPrefabs"}))
      RequestTemplate(n, AssetUtility::GetPrefabAsset(n));
  }
}

void ProcedurePreload::OnLoadDataTableFailure(const void*, const fw::GameEventArgs& e) {
  const auto* args = OwnLoad<fw::LoadDataTableFailureEventArgs>(e, this);
  if (!args) return;
  Fail("design table '" + args->assetPath + "' failed to load: " + args->errorMessage);
}

void ProcedurePreload::OnTemplateLoaded(const std::string&, const fw::Asset& asset, const std::any& userData) {
  const auto* name = std::any_cast<std::string>(&userData);
  if (!name) return;
  // The pool is created before the flag turns true, so Main is not entered with a template loaded
  // but its pool absent.
  SimplePool::Instance().CreatePool(*name, asset.templ, 1, *name == "Cash" ? 100 : 20, _pool.Get());
  m_LoadedFlag[*name] = true;
}

void ProcedurePreload::OnTemplateFailed(const std::string& assetName, fw::LoadResourceStatus status,
                                        const std::string& error) {
  Fail("template '" + assetName + "' failed to load (" + fw::ToString(status) + "): " + error);
}

void ProcedurePreload::OnUpdate(fw::ProcedureOwner& owner, double, double) {
  if (failed_) return;
  // The 24 tables and 38 fixed templates give 62 flags. If the tables name 10 further templates,
  // 72 must be true before Main is entered, and a single false one ends this update.
  for (const auto& [key, loaded] : m_LoadedFlag)
    if (!loaded) return;
  ChangeProcedure<ProcedureMain>(owner);
}

void ProcedurePreload::OnLeave(fw::ProcedureOwner&, bool) {
  if (fw::EventComponent* events = GameEntry::Event()) {
    // The keys are rebuilt from the same object and method as in OnEnter, so they identify the
    // same handlers. Check covers a visit where nothing was subscribed because the event service
    // was absent.
    auto ok = fw::HandlerKey::Of(this, &ProcedurePreload::OnLoadDataTableSuccess);
    auto bad = fw::HandlerKey::Of(this, &ProcedurePreload::OnLoadDataTableFailure);
    if (events->Check(fw::kLoadDataTableSuccessEventId, ok)) events->Unsubscribe(fw::kLoadDataTableSuccessEventId, ok);
    if (events->Check(fw::kLoadDataTableFailureEventId, bad)) events->Unsubscribe(fw::kLoadDataTableFailureEventId, bad);
  }
}

// ---- Main ----

void ProcedureMain::OnInit(fw::ProcedureOwner&) { _game = std::make_unique<Game>(); }

void ProcedureMain::OnEnter(fw::ProcedureOwner&) {
  // The profile and the timers are initialised before the game starts, so Game::Start can rely on
  // both steps having been run.
  if (IProfile* p = GameServices::Current().profile) p->Init();
  else FW_DEBUG("Global.Init: not built yet, skipped");
  TimerManager::Instance().Init();
  _game->Start();
}

void ProcedureMain::OnUpdate(fw::ProcedureOwner&, double elapse, double realElapse) {
  _game->Update(elapse, realElapse);
}

// The game is stopped but not destroyed: OnInit made it, and entering Main again starts the same
// object.
void ProcedureMain::OnLeave(fw::ProcedureOwner&, bool) { _game->Stop(); }

// ---- registration ----

void RegisterGameProcedures() {
  using fw::ProcedureComponent;
  ProcedureComponent::RegisterProcedureType("game::ProcedureLaunch", [] { return std::make_unique<ProcedureLaunch>(); });
  ProcedureComponent::RegisterProcedureType("game::ProcedureSplash", [] { return std::make_unique<ProcedureSplash>(); });
  ProcedureComponent::RegisterProcedureType("game::ProcedurePreload", [] { return std::make_unique<ProcedurePreload>(); });
  ProcedureComponent::RegisterProcedureType("game::ProcedureMain", [] { return std::make_unique<ProcedureMain>(); });
  RegisterUpdateProcedures();
}

// Null also comes back without a procedure service and after Main has been left, although the Game
// object itself still exists then. Callers need to check each time.
Game* CurrentGame() {
  fw::ProcedureComponent* procedures = GameEntry::Procedure();
  ProcedureMain* main = procedures ? procedures->CurrentProcedureAs<ProcedureMain>() : nullptr;
  return main ? main->GetGame() : nullptr;
}

}  // namespace game
