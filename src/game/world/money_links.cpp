/*
 * Fills the hook tables through which unlock pads, cash and offline earnings reach the live scene.
 * LinkMoneyToWorld sets the scene's hooks and the offline service, then LinkPads fills the hooks
 * of the pads and LinkStaffLevels those about staff. The lambdas capture no scene or player: they
 * look up the live one when called, so the links outlast a scene change and have to cope with
 * there being none. What the pads buy is written through a view over the game's locking record.
 */
#include "game/world/money_links.h"

#include <chrono>
#include <memory>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "game/bridge/ad_manager.h"
#include "game/buildings/building.h"
#include "game/characters/entity_helper.h"
#include "game/characters/player.h"
#include "game/characters/timed_effect.h"
#include "game/data/stage_rows.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_context.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_event_base.h"
#include "game/frame/game_hooks.h"
#include "game/frame/procedures.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/vibrate_manager.h"
#include "game/progress/npc_module.h"
#include "game/progress/offline_module.h"
#include "game/progress/revenue_plus_module.h"
#include "game/progress/unlock_module.h"
#include "game/progress/unlock_module_progress.h"
#include "game/world/camera_manager.h"
#include "game/world/scene.h"
#include "game/world/fly_manager.h"
#include "game/world/live_scene.h"
#include "game/world/spawner_manager.h"
#include "game/world/scene_links.h"
#include "game/world/scene_switch.h"
#include "game/world/world_links.h"

namespace game {
namespace {

// The pads of a scene write into the unlock progress the game holds for it. The view keeps the
// record alive while pads may still hold it; a new record comes with a new scene, whose old pads
// were unloaded before the new ones are placed.
IUnlockProgress* ProgressView() {
  Game* game = CurrentGame();
  if (!game || !game->CurrentLockingData) return nullptr;
  // The record is declared before the view built over it, so the view is destroyed first.
  struct Cache {
    std::shared_ptr<LockingData> record;
    std::unique_ptr<LockingDataProgress> view;
  };
  Cache& cache = GameContext::Current<Cache>();
  std::shared_ptr<LockingData>& record = cache.record;
  std::unique_ptr<LockingDataProgress>& view = cache.view;
  // Records are compared by identity: the same record keeps giving the same view, so all pads of a
  // scene write through one object, and a new record gets a new view.
  if (record != game->CurrentLockingData || !view) {
    record = game->CurrentLockingData;
    view = std::make_unique<LockingDataProgress>(*record);
  }
  return view.get();
}

// Adapts OfflineModule to the interface the game services run. It has no state of its own, and the
// times are narrowed from double to float.
class OfflineRunner final : public IOfflineModule {
 public:
  void Init() override { OfflineModule::Instance().Init(); }
  void Update(double elapse, double realElapse) override {
    OfflineModule::Instance().Update(static_cast<float>(elapse), static_cast<float>(realElapse));
  }
  void Save() override { OfflineModule::Instance().Save(); }
  void Shut() override { OfflineModule::Instance().Shut(); }
};

void SendAnalytics(const UnlockAnalytics& a) {
  AdManager* ads = AdManager::Instance();
  if (!ads) return;
  // A value the event does not carry is sent as 0: with two values, v(2) gives 0 and does not read
  // past the end.
  auto v = [&a](size_t i) { return i < a.values.size() ? static_cast<int>(a.values[i]) : 0; };
  if (a.name == "cash_change") ads->SendCashChangeEvent(v(0), v(1), v(2), v(3), v(4));
  else if (a.name == "unlock_progress") ads->SendUnlockProgressEvent(v(0), v(1), v(2), static_cast<float>(v(3)));
  else if (a.name == "unlock_building") ads->SendUnlockBuilding(v(0), v(1), v(2), static_cast<float>(v(3)));
  else if (a.name == "unlock_staff") ads->SendUnlockStaff(v(0), v(1), v(2), static_cast<float>(v(3)));
  else if (a.name == "staff_level") ads->SendStaffLevelUpEvent(v(0), v(1), v(2), v(3), v(4), static_cast<float>(v(5)));
  else if (a.name == "building_level") ads->SendBuildingLevelUp(v(0), v(1), v(2), v(3), static_cast<float>(v(4)));
  else LOG_ERROR("unlock pad: unknown analytics event \"{}\"", a.name);
}

// The characters of a staff type in the order the pads count them; the player is type 1.
engine::Transform* StaffRoot(int staffType, int index) {
  // A negative index means the player, whatever the staff type. Otherwise the index counts from
  // zero among the characters of that type: with three of them 2 is the last and 3 gives null.
  if (index < 0) {
    Player* p = LivePlayer();
    return p ? p->GetRoot() : nullptr;
  }
  auto staff = SpawnerManager::Instance().GetNpcsByType(staffType);
  return index < static_cast<int>(staff.size()) && staff[index] ? staff[index]->ModelRoot() : nullptr;
}

constexpr float kLevelUpTourHold = 3.0f;  // seconds the camera stays on what was levelled up
constexpr float kGateTourHold = 2.0f;

// Null when there is no scene, no gate object or no SceneSwitch on it; the gate hooks treat all
// three as having no gate.
SceneSwitch* LiveGate() {
  Scene* scene = LiveScene();
  engine::GameObject* gate = scene ? scene->SceneSwitch.Get() : nullptr;
  return gate ? gate->GetComponent<SceneSwitch>() : nullptr;
}

void LinkStaffLevels(UnlockLinks& l) {
  // A level bought now shows at once: every live character, and the chef, reloads its level data.
  SetIfEmpty(l.npcLevelUp, [](int staffType) {
    // The level is raised in NpcModule first, so that the refresh of the live characters finds the
    // new one.
    NpcModule::Instance().NpcLevelUpTo(staffType, -1);
    SpawnerManager::Instance().RefreshNpcData();
  });
  SetIfEmpty(l.npcCount, [](int staffType) {
    // The player is looked up apart from the spawner's staff, so the count for this type is 1 or
    // 0.
    if (staffType == kRolePlayer) return LivePlayer() ? 1 : 0;
    return static_cast<int>(SpawnerManager::Instance().GetNpcsByType(staffType).size());
  });
  SetIfEmpty(l.showLevelUpEffect, [](int staffType, int index) {
    engine::Transform* root = StaffRoot(staffType, index);
    if (!root) return;
    auto& links = SceneLinks::Current();
    const float seconds = links.roleLvUpEffectDuration ? links.roleLvUpEffectDuration() : 2.0f;
    // The callback may run after the character has gone, so it holds a handle and tests it before
    // reading the position.
    engine::Handle<engine::Transform> at(root);
    AutoFollowEffect* fx = EntityHelper::ShowAutoFollowEffect(EntityHelper::RoleLevelUpEffect, seconds, root,
                                                              [at](engine::GameObject* go) {
                                                                if (go && at) go->transform().SetPosition(at->position());
                                                              });
    auto& u = UnlockLinks::Current();
    // The row is the one for the level the staff type has now. Without it the effect is still
    // shown, but no attributes from a row are loaded into it.
    const TBCharacterUpgradeBase* row = u.npcData && u.npcLevel ? u.npcData(staffType, u.npcLevel(staffType)) : nullptr;
    if (fx && row) EntityHelper::ReloadEffectAttr(&fx->gameObject(), row->Effects, true);
  });
  SetIfEmpty(l.tourToNpc, [](int staffType, int index, std::function<void()> atEnd) {
    Scene* scene = LiveScene();
    engine::Transform* root = StaffRoot(staffType, index);
    // With nothing to show, atEnd is run at once so that a caller waiting for the tour can go on;
    // otherwise it is handed over to the camera tour.
    if (!scene || !root) {
      if (atEnd) atEnd();
      return;
    }
    scene->StartAutoCameraFollow(root->position(), root, std::move(atEnd), false, kLevelUpTourHold);
  });
}

void LinkPads(UnlockLinks& l) {
  LinkStaffLevels(l);
  SetIfEmpty(l.showLockPoint, [](int id) {
    if (Scene* scene = LiveScene()) scene->ShowLockPointById(id);
  });
  SetIfEmpty(l.setInTrade, [](bool inTrade) {
    if (Player* p = LivePlayer()) p->InTrade = inTrade;
  });
  SetIfEmpty(l.isCapturing, [] {
    Player* p = LivePlayer();
    return p && p->IsCapturing();
  });
  SetIfEmpty(l.sceneTime, [] {
    Game* game = CurrentGame();
    return game ? static_cast<int>(game->SceneTime) : 0;
  });
  SetIfEmpty(l.playSound, [](int audioId, bool loop) { return SoundVolumeModule::Instance().PlaySound(audioId, "Scene", loop, 0); });
  SetIfEmpty(l.stopSound, [](int serial) { SoundVolumeModule::Instance().StopSound(serial); });
  SetIfEmpty(l.rigidHaptic, [] { VibrateManager::Instance().HapticVibrate(VibrateType::RigidImpact); });
  SetIfEmpty(l.fire, [](int eventId, std::vector<int> params) {
    EventParams p;
    // Each value is stored as an int, so a listener has to read it with std::any_cast<int>; a cast
    // to another type would not match.
    for (int v : params) p.push_back(std::any(v));
    if (fw::EventComponent* events = GameEntry::Event())
      events->Fire(nullptr, GameEventBase::Create(static_cast<CustomEventType>(eventId), std::move(p)));
    else LOG_ERROR("unlock pad: event {} lost: no event service", eventId);
  });
  SetIfEmpty(l.analytics, SendAnalytics);
  SetIfEmpty(l.cameraRotation, []() -> std::optional<engine::Quat> {
    engine::Camera* cam = CameraManager::Instance().MainCamera.Get();
    // An empty optional lets the caller tell a missing camera from a real rotation.
    if (!cam) return std::nullopt;
    return cam->transform().rotation();
  });
  SetIfEmpty(l.hasSceneGate, [] { return LiveGate() != nullptr; });
  SetIfEmpty(l.openSceneGate, [] {
    SceneSwitch* gate = LiveGate();
    if (!gate) return;
    gate->SetSwitch(true);
    // The gate was found through the live scene, so LiveScene() is not null here.
    LiveScene()->StartAutoCameraFollow(gate->transform().position(), nullptr, nullptr, false, kGateTourHold);
  });
  SetIfEmpty(l.refreshBuildData, [](int buildingId) {
    Scene* scene = LiveScene();
    engine::GameObject* go = scene ? scene->GetBuildingObject(buildingId) : nullptr;
    if (Building* b = go ? go->GetComponent<Building>() : nullptr) b->InitBuildData(true);
  });
  SetIfEmpty(l.tourToBuilding, [](int buildingId, std::function<void()> atEnd) {
    Scene* scene = LiveScene();
    engine::GameObject* go = scene ? scene->GetBuildingObject(buildingId) : nullptr;
    // As with the staff tour, a building that cannot be found ends the tour at once through atEnd.
    if (!go) {
      if (atEnd) atEnd();
      return;
    }
    scene->StartAutoCameraFollow(go->transform().position(), nullptr, std::move(atEnd), false, kLevelUpTourHold);
  });
  WireUnlockProgressLinks();
}

}  // namespace

void LinkMoneyToWorld() {
  SceneLinks& s = SceneLinks::Current();
  s.initPad = [](engine::GameObject& pad, const TBUnlockBase& row, int paid) {
    // A pad needs both its component and a progress record. Lacking either, it is logged and left
    // uninitialised; when both are absent the message names the component.
    auto* module = pad.GetComponent<UnLockModule>();
    IUnlockProgress* progress = ProgressView();
    if (!module || !progress) {
      LOG_ERROR("unlock pad {}: {}", row.Id, module ? "no unlock progress" : "the pad has no UnLockModule");
      return;
    }
    module->Init(*progress, row, paid);
  };
  s.billToPlayer = [](engine::GameObject& bill, float seconds) {
    Scene* scene = LiveScene();
    Player* player = scene ? scene->GetPlayer() : nullptr;
    std::unique_ptr<FlyParams> p = FlyManager::GetFlyParams();
    p->trans = &bill.transform();
    p->startPos = bill.transform().position();
    // The end is the player's root transform. With no player it is null, and the end position
    // stays equal to the start.
    p->end = player ? player->GetRoot() : nullptr;
    p->endPos = p->startPos;
    p->druation = seconds;
    // The bill may be destroyed during its flight; the handle then gives null and nothing is
    // recycled.
    engine::Handle<engine::GameObject> held(&bill);
    p->callBack = [held] {
      if (engine::GameObject* go = held.Get()) WorldLinks::Current().recycle("Cash", go);
    };
    FlyManager::Instance().AddFlyParam(std::move(p), nullptr);
  };
  s.multipliersReset = [](Scene& scene) { RevenuePlusModule::Instance().Init(scene.SceneId); };
  OfflineRunner& offline = GameContext::Current<OfflineRunner>();
  GameServices& services = GameServices::Current();
  // The context owns the runner and the services keep only its address. An offline service that is
  // already set stays.
  if (!services.offline) services.offline = &offline;
  SetIfEmpty(OfflineModule::Instance().Links().now, [] {
    // The engine's utcSeconds hook comes first when it is set, so the time can be supplied from
    // outside; otherwise the system clock gives whole seconds since its epoch.
    if (engine::Engine::HasCurrent() && engine::Engine::Current().utcSeconds) return engine::Engine::Current().utcSeconds();
    return static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  });
  LinkPads(UnlockLinks::Current());
}

}  // namespace game
