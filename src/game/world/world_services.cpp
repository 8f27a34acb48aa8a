/*
 * Fills the hook tables through which the scene code reaches progress, tables, timers, events,
 * forms and sound. RegisterWorldServices sets the general hooks and calls the Wire and Link
 * functions for the rest. The hooks look up their service or progress at each call, so they can be
 * set before a game runs, and those that read progress return empty results while there is none.
 * Framework events reach a scene through a SceneHandlers object of its own, which lives in a
 * context map from Subscribe to Unsubscribe.
 */
#include "game/world/world_services.h"
#include "game/world/world_links.h"

#include <map>
#include <memory>

#include "engine/log.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "framework/event/event_component.h"
#include "framework/event/framework_events.h"
#include "framework/scene/scene_component.h"
#include "framework/sound/sound_service.h"
#include "framework/ui/form_service.h"
#include "game/data/stage_rows.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_context.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/game_event_base.h"
#include "game/frame/timer_manager.h"
#include "game/frame/ui_func.h"
#include "game/frame/procedures.h"
#include "game/progress/building_module.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/npc_module.h"
#include "game/world/building_links.h"
#include "game/world/character_links.h"
#include "game/world/day_and_night_controller.h"
#include "game/world/money_links.h"
#include "game/world/gm_unlock.h"
#include "game/world/handbook_links.h"
#include "game/world/npc_links.h"
#include "game/world/play_links.h"
#include "game/world/scene.h"
#include "game/world/scene_manager_links.h"
#include "game/world/spawner_manager.h"
#include "game/world/thief_links.h"
#include "game/world/scene_building.h"
#include "game/world/scene_links.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"

namespace game {
namespace {

// A table that is not loaded is logged here; for an unknown id the caller gets whatever the
// table's GetRow returns, with no log from this function.
template <class TRow>
const TRow* Row(int id) {
  auto* tables = fw::Framework::Get<fw::DataTableService>();
  const fw::DataTable<TRow>* table = tables ? tables->GetDataTable<TRow>() : nullptr;
  if (!table) {
    LOG_ERROR("table {} is not loaded", TRow::kTypeName);
    return nullptr;
  }
  return table->GetRow(id);
}

// The scene's framework event handlers; one per scene object, keyed by it.
class SceneHandlers {
 public:
  explicit SceneHandlers(Scene& scene) : scene_(scene) {}

  // Every subscribed scene hears of every load, so the Scene pointer that loadSceneAsset put into
  // userData picks the one meant. The pointer form of any_cast gives null instead of throwing when
  // the data has another type. The stored type must be exactly Scene*, or the event is ignored.
  void OnLoadSceneSuccess(const void*, const fw::GameEventArgs& e) {
    auto& args = static_cast<const fw::LoadSceneSuccessEventArgs&>(e);
    const Scene* const* owner = std::any_cast<Scene*>(&args.userData);
    if (owner && *owner == &scene_) scene_.OnLoadSceneSuccess();
  }
  void OnLoadSceneFailure(const void*, const fw::GameEventArgs&) {}
  void OnDetectiveComing(const void*, const GameEventBase&) { scene_.OnDetectiveComing(); }
  void OnUnlock(const void*, const GameEventBase& e) {
    if (e.ParamCount() < 2) return;  // an event without its parameters is ignored
    scene_.OnUnlockHandle(e.GetStructParam<int>(0), e.GetStructParam<int>(1));
  }

 private:
  Scene& scene_;
};

// The handler keys are built from the object's address, and the unique_ptr keeps that address
// fixed until the entry is erased.
std::map<const Scene*, std::unique_ptr<SceneHandlers>>& Handlers() {
  return ContextValue<struct HandlersTag, std::map<const Scene*, std::unique_ptr<SceneHandlers>>>();
}

// Two lambdas cannot be compared, so the key made of object and method is what identifies this
// handler later. Unsubscribe must build its key from the same pair.
template <class M>
fw::EventHandler Handler(SceneHandlers* h, M method) {
  return {fw::HandlerKey::Of(static_cast<const SceneHandlers*>(h), method),
          [h, method](const void* sender, const fw::GameEventArgs& e) { (h->*method)(sender, e); }};
}

// Returns false, with nothing stored in the map, when there is no event service; a later
// Unsubscribe then finds no entry and returns at once.
bool Subscribe(Scene& scene) {
  fw::EventComponent* events = GameEntry::Event();
  if (!events) {
    LOG_ERROR("scene {}: no event service", scene.SceneId);
    return false;
  }
  auto& slot = Handlers()[&scene];
  slot = std::make_unique<SceneHandlers>(scene);
  SceneHandlers* h = slot.get();
  events->Subscribe(fw::kLoadSceneSuccessEventId, Handler(h, &SceneHandlers::OnLoadSceneSuccess));
  events->Subscribe(fw::kLoadSceneFailureEventId, Handler(h, &SceneHandlers::OnLoadSceneFailure));
  EventExtension::Subscribe(events, CustomEventType::DetectiveComing, h, &SceneHandlers::OnDetectiveComing);
  EventExtension::Subscribe(events, CustomEventType::Unlock, h, &SceneHandlers::OnUnlock);
  return true;
}

// Can be called for a scene that never subscribed, or a second time: with no entry there is
// nothing to undo.
void Unsubscribe(Scene& scene) {
  auto it = Handlers().find(&scene);
  if (it == Handlers().end()) return;
  SceneHandlers* h = it->second.get();
  // The event service may already be gone at shutdown; the map entry is erased all the same.
  if (fw::EventComponent* events = GameEntry::Event()) {
    // Rebuilds the two framework keys from the same object and methods that Subscribe used, and
    // removes only those the service still knows.
    for (auto [id, key] : {std::pair{int(fw::kLoadSceneSuccessEventId),
                                     fw::HandlerKey::Of(static_cast<const SceneHandlers*>(h), &SceneHandlers::OnLoadSceneSuccess)},
                           std::pair{int(fw::kLoadSceneFailureEventId),
                                     fw::HandlerKey::Of(static_cast<const SceneHandlers*>(h), &SceneHandlers::OnLoadSceneFailure)}})
      if (events->Check(id, key)) events->Unsubscribe(id, key);
    EventExtension::Unsubscribe(events, CustomEventType::DetectiveComing, h, &SceneHandlers::OnDetectiveComing);
    EventExtension::Unsubscribe(events, CustomEventType::Unlock, h, &SceneHandlers::OnUnlock);
  }
  // Erased last, because this destroys the object h points to and the keys above are made from it.
  Handlers().erase(it);
}

// Null when no game runs or the game has no locking data yet; the hooks below turn that into an
// empty list or no action.
LockingData* Progress() {
  Game* game = CurrentGame();
  return game && game->CurrentLockingData ? game->CurrentLockingData.get() : nullptr;
}

void WireProgress(SceneLinks& s) {
  // The lambda returns a copy, so a caller can walk the list while an unlock changes the original.
  s.currentLocks = [] {
    LockingData* p = Progress();
    return p ? p->CurrentLockList : std::vector<std::pair<std::string, int>>{};
  };
  s.unlockedBuildings = [] {
    LockingData* p = Progress();
    return p ? p->GetBuildings() : std::vector<int>{};
  };
  s.lastUnlockBigEater = [] {
    LockingData* p = Progress();
    const TBUnlockBase* row = p ? p->GetLastUnlockBase() : nullptr;
    return row ? row->BigEater : std::string();
  };
  s.cleanUpProgress = [] {
    if (LockingData* p = Progress()) p->CleanUp();
  };
  s.inMainTutorial = [] { return Global::Instance().IsInGuideStape(); };
  s.addLockGuide = [](int id, engine::Transform* pad) {
    if (LockingData* p = Progress()) p->AddCurrentLockGuide(id, pad);
  };
  // Loads the levels of both staff and buildings for one scene; levelsShut is its counterpart and
  // must cover the same modules.
  s.levelsLoad = [](int sceneId) {
    NpcModule::Instance().Load(sceneId);
    BuildingModule::Instance().Load(sceneId);
  };
  s.levelsShut = [] {
    NpcModule::Instance().Shut();
    BuildingModule::Instance().Shut();
  };
  // The hook carries the cost type as a plain int, and the cast does not check that it names a
  // CostType.
  s.addCash = [](int cash, int costType) { Global::Instance().AddCash(cash, static_cast<CostType>(costType)); };
  // The spawner has its own hook table; it is filled here because its answers come from the same
  // progress data.
  auto& spawner = SpawnerLinks::Current();
  spawner.boughtUnlocks = [] {
    LockingData* p = Progress();
    return p ? p->UnlockedList : std::vector<int>{};
  };
  // The unlock reports through the callback, which shows its text as a tip; without progress
  // nothing happens and no tip appears.
  s.gmUnlock = [](int sceneId, int id) {
    if (LockingData* p = Progress())
      GMUnlockById(*p, sceneId, id, [](const std::string& tip) { UIFunc::ShowTip(tip); });
  };
  spawner.hiredStaff = [] { return NpcModule::Instance().GetNpcList(); };
}

// Each hook asks GamePlayManager when it is called, so nothing read at start-up is kept.
void WireSpecialPlays(SceneLinks& s) {
  s.specialPlaysInit = [](Scene& scene) { GamePlayManager::Instance().Init(scene.SceneId); };
  s.specialPlaysLoaded = [](engine::Transform* root) { GamePlayManager::Instance().LoadSceneSucced(root); };
  s.specialPlaysUpdate = [](float elapse, float real) { GamePlayManager::Instance().Update(elapse, real); };
  s.specialPlaysShut = [] { GamePlayManager::Instance().Shut(); };
  s.checkPlayUnlock = [](int unlockId) { GamePlayManager::Instance().CheckPlayUnlock(unlockId); };
  s.startBigFishPlay = [] { GamePlayManager::Instance().StartBigFishPlay(false); };
  // The special guests and the thief come only once the plays and pads that bring them are bought.
  auto& spawner = SpawnerLinks::Current();
  // These four are read anew each time the spawner asks, so a play bought during the street counts
  // without wiring the hooks again.
  spawner.richManUnlocked = [] { return GamePlayManager::Instance().IsSpecailPlay3Unlocked; };
  spawner.thiefUnlocked = [] { return GamePlayManager::Instance().IsThielfBuildingUnlock; };
  spawner.bigEaterUnlocked = [] { return GamePlayManager::Instance().IsBigEaterUnlock; };
  spawner.investigationEnded = [] { return GamePlayManager::Instance().InvestState == InvestagationState::IS_END; };
  // The tour needs the concrete Scene, hence the dynamic_cast. With no game, or a live scene of
  // another type, the request is dropped.
  GamePlayLinks::Current().cameraTour = [](const std::vector<engine::Vec3>& points) {
    Game* game = CurrentGame();
    if (auto* scene = game ? dynamic_cast<Scene*>(game->GetScene()) : nullptr) scene->StartAutoCameraFollowList(points);
  };
  LinkDayAndNightToSpecialPlays();
}

}  // namespace

void RegisterWorldServices() {
  // Each call makes a new Scene and hands its ownership to the caller.
  GameServices::Current().makeScene = [] { return std::make_unique<Scene>(); };
  auto& s = SceneLinks::Current();
  s.stageRow = [](int id) { return Row<TBStageBase>(id); };
  s.unlockRow = [](int id) { return Row<TBUnlockBase>(id); };
  s.constValue = [](int id) { return Game::GetConstValue(id); };
  s.addTimer = [](float delay, std::function<void()> cb) { TimerManager::Instance().AddTimer(0, 1, delay, std::move(cb)); };
  // A building travels as the event's parameter. Without one the event is sent with no parameter
  // at all, not with a null one, so handlers can tell the cases apart by ParamCount, as OnUnlock
  // does.
  s.fireNow = [](int id, ISceneBuilding* building) {
    if (building) EventExtension::FireNow(GameEntry::Event(), static_cast<CustomEventType>(id), nullptr, building);
    else EventExtension::FireNow(GameEntry::Event(), static_cast<CustomEventType>(id), nullptr);
  };
  s.fireQueued = [](int id) { EventExtension::Fire(GameEntry::Event(), static_cast<CustomEventType>(id), nullptr); };
  // The names of the open-form pads and the wonder pad.
  WorldLinks::Current().getLang = [](int id) { return LanguageTool::GetLang(id); };
  s.subscribe = Subscribe;
  s.unsubscribe = Unsubscribe;
  // The scene's address goes along as user data and comes back in OnLoadSceneSuccess, which
  // compares it with its own scene. Keep it a non-const Scene*, since the any_cast there matches
  // that type only.
  s.loadSceneAsset = [](const std::string& name, Scene& scene) {
    if (fw::SceneComponent* scenes = GameEntry::Scene())
      scenes->LoadScene(AssetUtility::GetSceneAsset(name), std::any(&scene));
    else LOG_ERROR("scene {}: no scene service", scene.SceneId);
  };
  // Goes by the service's own list of loaded scenes, so it unloads all of those and not just one
  // street's asset.
  s.unloadSceneAssets = [] {
    if (fw::SceneComponent* scenes = GameEntry::Scene())
      for (const std::string& name : scenes->GetLoadedSceneAssetNames()) scenes->UnloadScene(name);
  };
  WireProgress(s);
  WireSpecialPlays(s);
  LinkThiefSettingsToSpawner();
  LinkThiefToWorld();
  LinkCharactersToWorld();
  LinkHandbook();
  LinkBuildingsToWorld();
  LinkMoneyToWorld();
  LinkSceneManagers();
  LinkNpcsToWorld();
  LinkPlaysToWorld();
  s.hideEntities = [] {};  // the street shows no framework entities: nothing to hide
  // Sounds still loading are stopped as well; otherwise one could begin to play after the loaded
  // ones had been silenced.
  s.stopAllSound = [] {
    if (fw::SoundService* sound = GameEntry::Sound()) {
      sound->StopAllLoadingSounds();
      sound->StopAllLoadedSounds();
    }
  };
  // The form service comes first, and the opener from GameServices is used only when there is
  // none. That opener receives just the asset and the group, not the data.
  s.openForm = [](const std::string& form, const std::string& group, int data) {
    // The form reads its data when it opens (the arrival reward of a new scene).
    if (fw::FormService* ui = GameEntry::UI()) ui->OpenUIForm(AssetUtility::GetUIFormAsset(form), group, fw::UserData(data));
    else if (fw::FormOpener* forms = GameServices::Current().forms)
      forms->OpenUIForm(AssetUtility::GetUIFormAsset(form), group);
  };
  s.clearFishGuide = [] { Global::Instance().SetFishGuide(false); };
  // The fallback is true, so a scene with nothing stored under its key still has its award
  // pending.
  s.newSceneAwardPending = [](int sceneId) {
    return Global::Instance().GetBoolCache(NewSceneAwardKey(sceneId), true);
  };
}

}  // namespace game
