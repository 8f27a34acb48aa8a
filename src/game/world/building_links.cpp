/*
 * Connects the buildings, seats, registers, piers and player stations to the live scene and the
 * managers by filling in function hooks. LinkBuildingsToWorld is the entry point and runs the four
 * groups of links in turn. Most hooks look up the scene, table or manager when called rather than
 * when linked, so they follow a scene change and give a neutral answer while nothing is loaded.
 * The player's destroy hook is different: it wraps the one already there.
 */
#include "game/world/building_links.h"
#include "game/world/play_links.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/log.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "game/buildings/building.h"
#include "game/buildings/building_world.h"
#include "game/buildings/cash_register_links.h"
#include "game/buildings/farm_world.h"
#include "game/buildings/fishing_farm.h"
#include "game/buildings/sit_point.h"
#include "game/characters/character_world.h"
#include "game/characters/entity_helper.h"
#include "game/characters/role.h"
#include "game/characters/timed_effect.h"
#include "game/data/stage_rows.h"
#include "game/frame/constant_component.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/vibrate_manager.h"
#include "game/progress/global.h"
#include "game/progress/guide_manager.h"
#include "game/frame/language_tool.h"
#include "game/frame/ui_func.h"
#include "game/frame/procedures.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/unlock_module_links.h"
#include "engine/render/camera.h"
#include "game/world/camera_manager.h"
#include "game/world/fly_manager.h"
#include "game/world/live_scene.h"
#include "game/world/hud_manager.h"
#include "game/world/role_station.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/spawner_manager.h"
#include "game/characters/player.h"

namespace game {
namespace {

// Null when no scene is live, when the scene has no object for the id, or when that object carries
// no Building.
Building* BuildingOf(int id) {
  Scene* scene = LiveScene();
  engine::GameObject* go = scene ? scene->GetBuildingObject(id) : nullptr;
  return go ? go->GetComponent<Building>() : nullptr;
}

// Points into the constant component rather than at a copy, so it should not be kept. Callers
// supply their own default when it is null.
const ConstantData* Tuning() {
  ConstantComponent* c = GameEntry::Constant();
  return c ? &c->constantData : nullptr;
}

// A shelf's fill marker over the shelf's point.
class CapacityHud final : public ICapacityHud {
 public:
  // The marker must not be null, as the methods use it unchecked; createCapacityHud tests it
  // before building this wrapper.
  explicit CapacityHud(std::shared_ptr<HUDCapacity> hud) : hud_(std::move(hud)) {}
  // The marker's life is tied to this wrapper: when the last shared pointer to it goes, the marker
  // leaves the HUD manager.
  ~CapacityHud() override { HUDManager::Instance().RemoveHUD(hud_, true); }
  // Alpha works only as a switch here: 0.3 shows the marker just as 1 does.
  void SetAlpha(float alpha) override { hud_->SetActive(alpha > 0); }
  // Passing the current Height back keeps the marker where SetWorldPosition put it.
  void SetCapacity(int count, int capacity) override { hud_->SetCapacity(count, capacity, hud_->Height); }
  // Only the vertical part is used, stored as an offset from the owner: a target y of 3.5 over an
  // owner at 1.0 gives a Height of 2.5. Once the owner is gone, the last offset stays.
  void SetWorldPosition(engine::Vec3 pos) override {
    if (engine::GameObject* owner = hud_->Owner.Get()) hud_->Height = pos.y - owner->transform().position().y;
  }

 private:
  std::shared_ptr<HUDCapacity> hud_;
};

void LinkFlightsAndMarkers(BuildingWorld& w) {
  // Translates a building's flight request into the fly manager's parameters. The request arrives
  // by value, so its landing callback can be moved out instead of copied.
  SetIfEmpty(w.fly, [](BuildingFlight f) {
    std::unique_ptr<FlyParams> p = FlyManager::GetFlyParams();
    p->trans = f.trans;
    p->startPos = f.startPos;
    p->end = f.end;
    p->endPos = f.endPos;
    // The end height is followed only when there is a target transform; a flight to a plain
    // position has nothing to follow.
    p->endHeightFollow = f.end != nullptr;
    p->height = f.height;
    p->controllerYDif = f.arc;
    p->druation = f.duration;
    p->callBack = std::move(f.onLand);
    return FlyManager::Instance().AddFlyParam(std::move(p), nullptr);
  });
  SetIfEmpty(w.cancelFly, [](int id) { FlyManager::Instance().CancelFly(id); });
  // May return null, either without a transform to sit over or when the manager creates no marker,
  // so the caller has to allow for that.
  SetIfEmpty(w.createCapacityHud, [](engine::Transform* over) -> std::shared_ptr<ICapacityHud> {
    if (!over) return nullptr;
    auto hud = HUDManager::Instance().CreateCapacityHUD(&over->gameObject());
    return hud ? std::make_shared<CapacityHud>(hud) : nullptr;
  });
  SetIfEmpty(w.hudRoot, []() -> engine::Transform* {
    engine::GameObject* root = HUDManager::GetHUDRoot();
    return root ? &root->transform() : nullptr;
  });
  SetIfEmpty(w.showEffect, [](const std::string& name, float seconds, engine::Vec3 at) -> engine::GameObject* {
    // The position is captured by value, so the callback does not depend on this call's parameters
    // still existing when it runs.
    SimpleEffect* fx = EntityHelper::ShowSimpleEffect(name, seconds, [at](engine::GameObject* go) {
      if (go) go->transform().SetPosition(at);
    });
    return fx ? &fx->gameObject() : nullptr;
  });
  SetIfEmpty(w.clearEffect, [](engine::GameObject* effect) {
    // The effect may have ended before the caller clears it. An object without a TimedEffect is
    // left alone.
    if (!effect || effect->IsDestroyed()) return;
    if (auto* fx = effect->GetComponent<TimedEffect>()) fx->Clear();
  });
}

void LinkSceneIndex(BuildingWorld& w) {
  SetIfEmpty(w.workerOf, [](engine::Collider& other) { return WorkerOfCollider(other); });
  SetIfEmpty(w.adoptTriggerZones, [](engine::GameObject& root, IZoneOwner& owner) { AdoptTriggerZones(root, owner); });
  SetIfEmpty(w.buildingsOfType, [](int type) {
    std::vector<Building*> out;
    Scene* scene = LiveScene();
    if (!scene) return out;
    // find is used rather than indexing, which would add an empty entry to the scene's map for an
    // unknown type.
    auto it = scene->BuildsByType.find(type);
    if (it == scene->BuildsByType.end()) return out;
    // The index holds interfaces, so each entry is resolved to its Building through its id.
    // Entries that do not resolve are left out of the result.
    for (ISceneBuilding* b : it->second)
      if (Building* real = BuildingOf(b->GetBuildingId())) out.push_back(real);
    return out;
  });
  // While no scene is live, every building counts as locked.
  SetIfEmpty(w.isBuildingUnlocked, [](const Building& b) {
    Scene* scene = LiveScene();
    return scene && scene->IsUnlockBuilding(b.BuildingId);
  });
  SetIfEmpty(w.isUnlockByBuildType, [](int type) {
    Scene* scene = LiveScene();
    return scene && scene->IsUnlockByBuildType(type);
  });
  // Tells only whether the id has a row in the special-play table, not whether that play is
  // unlocked; isPlayUnlock answers that.
  SetIfEmpty(w.isSpecialPlayId, [](int id) {
    auto* tables = fw::Framework::Get<fw::DataTableService>();
    const auto* plays = tables ? tables->GetDataTable<TBSpecialPlay>() : nullptr;
    return plays && plays->GetRow(id) != nullptr;
  });
  SetIfEmpty(w.isPlayUnlock, [](int playId) { return GamePlayManager::Instance().IsPlayUnlock(playId); });
  // The big-fish car's state lives with the special plays; the cutting kitchen sends the car itself.
  SetIfEmpty(w.bigFishCarWaiting, [] { return GamePlayManager::Instance().HasFishCar; });
  SetIfEmpty(w.playerHoldsBigFish, [] { return GamePlayManager::Instance().IsHoldBigFish; });
  SetIfEmpty(w.clearHoldBigFish, [] { GamePlayManager::Instance().IsHoldBigFish = false; });
  SetIfEmpty(w.startBigFishPlay, [] { GamePlayManager::Instance().StartBigFishPlay(false); });
  SetIfEmpty(w.showTip, [](int wordsId) { UIFunc::ShowTip(LanguageTool::GetLang(wordsId)); });
}

void LinkSeatsAndRegister() {
  SeatLinks& seats = SeatLinks::Current();
  // The constants are read at each call, so this hook can be linked before they are available.
  // Until then eating speed is 2.
  SetIfEmpty(seats.eatSpeed, [] {
    const ConstantData* c = Tuning();
    return c ? c->EatSpeed : 2.0f;
  });
  SetIfEmpty(seats.buildingById, [](int id) { return BuildingOf(id); });
  // A worker without a role or base data cleans at speed 0.
  SetIfEmpty(seats.cleanSpeed, [](StationWorker& cleaner) {
    Role* role = RoleOfWorker(&cleaner);
    return role && role->Base ? role->Base->CleanSpeed : 0.0f;
  });
  SetIfEmpty(seats.isCleanner, [](StationWorker& cleaner) {
    Role* role = RoleOfWorker(&cleaner);
    return role && role->TypeId == kRoleCleaner;
  });
  SetIfEmpty(seats.faceToward, [](StationWorker& cleaner, engine::Vec3 toward) {
    Role* role = RoleOfWorker(&cleaner);
    engine::Transform* root = role ? role->GetRoot() : nullptr;
    if (!root) return;
    engine::Vec3 d = toward - root->position();
    // Dropping the height keeps the cleaner upright. From (0, 1, 0) toward (3, 5, 4) the flat
    // difference is (3, 0, 4), which gives the forward direction (0.6, 0, 0.8).
    d.y = 0;
    // A target straight above or below leaves a zero vector, which has no direction, so the
    // cleaner keeps its facing.
    if (d.SqrLength() > 0) cleaner.SetForward(d.Normalized());
  });
  CashRegisterLinks& cash = CashRegisterLinks::Current();
  SetIfEmpty(cash.checkOutSpeed, [] {
    const ConstantData* c = Tuning();
    return c ? c->CheckOutSpeed : 1.0f;
  });
  SetIfEmpty(cash.onScreen, [](engine::Vec3 world) {
    engine::Camera* cam = CameraManager::Instance().MainCamera.Get();
    // Without a main camera nothing counts as on screen. The screen's edges themselves do count.
    if (!cam) return false;
    engine::Vec3 p = cam->WorldToScreenPoint(world);
    return p.x >= 0 && p.y >= 0 && p.x <= cam->pixelWidth() && p.y <= cam->pixelHeight();
  });
  SetIfEmpty(cash.setCashIsEnough, [](bool enough) { SpawnerManager::Instance().IsCashIsEnough = enough; });
  ProducerWorld& producers = ProducerWorld::Current();
  SetIfEmpty(producers.setFishBuild, [](FishingFarm* pier) { GamePlayManager::Instance().FishBuild = pier; });
  // While the player plays the fishing game, every pier's own cycle stands still.
  SetIfEmpty(producers.fishGameRunning, [](const FishingFarm&) {
    // The pier passed in is ignored: the answer is the same for all piers, and true only while a
    // pier is set as FishBuild and a play is running.
    const GamePlayManager& plays = GamePlayManager::Instance();
    return plays.FishBuild && plays.IsPlaying();
  });
}

// What the player's takes and puts set off beyond the buildings: the take sound and pulse, and
// the big-fish and wine guides at the cutting kitchen.
void LinkPlayerStations() {
  CharacterWorld& c = CharacterWorld::Current();
  SetIfEmpty(c.playSound, [](int audioId, const std::string& group) {
    SoundVolumeModule::Instance().PlaySound(audioId, group, false, 0);
  });
  SetIfEmpty(c.softHaptic, [] { VibrateManager::Instance().HapticVibrate(VibrateType::SoftImpact); });
  SetIfEmpty(c.afterPut, [](Player&, IRoleBuilding& building, bool bigFish) {
    constexpr int kCutKitchen = 60000, kBigFishPutStep = 1007, kWineServeStep = 1004;
    // Puts at any other kind of building have no effect on these guides.
    if (building.BuildingType() != kCutKitchen) return;
    Global& g = Global::Instance();
    // Both conditions are needed: putting down something other than the big fish at step 1007 does
    // not advance the guide.
    if (g.BigFishGuideStep() == kBigFishPutStep && bigFish) {
      GamePlayManager::Instance().FinishCurrentBigFishGuideStep();
      GamePlayManager::Instance().ShowBigFishArrow(CutKitchenWorkedByPlayer);
      GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_BIG_FISH_1);
    }
    // The comparison is strict: step 1004 sends nothing, while 1005 and later send the event on
    // each put here, whatever was put down.
    if (g.WineGuideStep() > kWineServeStep) GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_MAKE_WINE_4);
  });
}

}  // namespace

void LinkBuildingsToWorld() {
  BuildingWorld& w = BuildingWorld::Current();
  LinkFlightsAndMarkers(w);
  LinkSceneIndex(w);
  LinkSeatsAndRegister();
  LinkPlayerStations();
  // The player's stations let it go before it is deleted.
  SceneLinks& s = SceneLinks::Current();
  // The capture copies the previous hook before the assignment replaces it. The worker entry is
  // forgotten first, while the player still exists, and then the earlier hook runs if there was
  // one.
  s.destroyPlayer = [destroy = s.destroyPlayer](Player& player) {
    ForgetRoleWorker(player);
    if (destroy) destroy(player);
  };
}

}  // namespace game
