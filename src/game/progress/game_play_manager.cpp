/*
 * Keeps a table of the special plays that the current scene offers, each with the unlock that
 * opens it. SetPlayFlag builds the table from the design rows and the unlocks already bought,
 * LoadSceneSucced then binds the scene's objects and brings the open plays up, and CheckPlayUnlock
 * opens further ones as unlocks are paid for. Init has to run before LoadSceneSucced, which walks
 * the table but does not fill it, and Shut empties both the table and the object handles. Other
 * systems are reached through GamePlayLinks, where an unset entry is logged or skipped and the
 * remaining work goes on.
 */
#include "game/progress/game_play_manager.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/text/number_parse.h"
#include "game/data/field_values.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/progress/game_play_links.h"
#include "game/frame/timer_manager.h"

namespace game {

namespace {

void NotBuilt(const char* what) { LOG_INFO("special plays: {} is not built; nothing done", what); }

// A design row through its link; null (logged) while the link is not set.
template <class Row>
const Row* RowVia(const std::function<const Row*(int)>& link, int id, const char* what) {
  // Callers see the same null for an unset link as for a link that finds no row, so they need only
  // one check.
  if (link) return link(id);
  NotBuilt(what);
  return nullptr;
}
const TBStageBase* StageRow(int sceneId) {
  return RowVia(GamePlayLinks::Current().stageRow, sceneId, "the stage table link");
}
const TBSpecialPlay* SpecialPlayRow(int id) {
  return RowVia(GamePlayLinks::Current().specialPlayRow, id, "the special-play table link");
}

// A missing object is sent as a plain nullptr, so listeners still hear of the unlock when there is
// nothing to point at.
void QueuePlayUnlocked(engine::Transform* t) {
  if (t) EventExtension::Fire(GameEntry::Event(), CustomEventType::SpecailPlayUnlock, nullptr, engine::Handle<engine::Transform>(t));
  else EventExtension::Fire(GameEntry::Event(), CustomEventType::SpecailPlayUnlock, nullptr, nullptr);
}

engine::Transform* TransformOf(engine::GameObject* go) { return go ? &go->transform() : nullptr; }

}  // namespace

// Resets what belongs to one scene; the handles of the play objects are left to LoadSceneSucced,
// because the scene asset is loaded after this.
void GamePlayManager::Init(int sceneId) {
  _main = nullptr;
  _sceneId = sceneId;
  _isPlaying = false;
  HasFishCar = false;
  // A fish held when the last scene was left never reaches this scene's kitchen.
  IsHoldBigFish = false;
  // A theft's offer and the detective's scene belong to the street left behind, but an
  // investigation under way counts on (the game's timer) until its result is collected: while it
  // does, no other thief may come, or its theft would replace the sum the result pays out.
  if (InvestState != InvestagationState::IS_INVEST_ING) InvestState = InvestagationState::IS_END;
  BigFishGuideBubbleId = -1;
  BigFishKitchGuideArrowId = -1;
  _gamePlayState.clear();
  // Comes last because it reads the _sceneId set above.
  SetPlayFlag();
}

void GamePlayManager::SetPlayFlag() {
  auto& links = GamePlayLinks::Current();
  IsDayAndNightEnable = false;
  // What the last scene opened must not leak into this one before its load sets them again.
  IsSpecailPlay1Unlocked = IsSpecailPlay2Unlocked = IsSpecailPlay3Unlocked = false;
  IsBigEaterUnlock = IsThielfBuildingUnlock = IsGrasshopperBuildingUnlock = false;
  _gamePlayState.clear();
  const TBStageBase* stage = StageRow(_sceneId);
  if (!stage) {
    LOG_ERROR("special plays: scene {} has no stage row; it offers no play", _sceneId);
    return;
  }

  // A blank list is logged but does not end the setup: the building ids and the thief settings
  // below are still needed.
  if (engine::TrimBlanks(stage->SpecialPlay).empty())
    LOG_ERROR("special plays: the stage row of scene {} lists no special play", _sceneId);
  else
    for (std::string_view entry : SplitList(stage->SpecialPlay)) {
      std::optional<int> id = engine::ParseInt(entry);
      if (!id) {
        LOG_ERROR("special plays: scene {} lists '{}', which is not a play id; skipped", _sceneId, entry);
        continue;
      }
      // Ids stay unique in the table because IsPlayUnlock answers from the first match. A list
      // that names play 4 twice gives one entry for it.
      bool listed = std::any_of(_gamePlayState.begin(), _gamePlayState.end(), [&](auto& p) { return p.first == *id; });
      if (listed) {
        LOG_ERROR("special plays: scene {} lists play {} twice; the second is skipped", _sceneId, *id);
        continue;
      }
      const TBSpecialPlay* row = SpecialPlayRow(*id);
      if (!row) {
        LOG_ERROR("special plays: scene {} lists play {}, which has no special-play row; skipped", _sceneId, *id);
        continue;
      }
      // The row's SpecialPlay field is the unlock id that opens the play, not a play id. The entry
      // starts closed; the loop over the bought unlocks at the end opens it.
      _gamePlayState.push_back({*id, GamePlayData{row->SpecialPlay, false}});
      // Being listed is enough to switch day and night on, whether or not its unlock is bought.
      // The flag is set even when the init link is missing, so the later calls test their own
      // links too.
      if (row->Id == static_cast<int>(SpecialPlayId::DayAndNight)) {
        IsDayAndNightEnable = true;
        if (auto& init = GamePlayLinks::Current().dayAndNight.init) init(_sceneId);
        else NotBuilt("the day-and-night clock");
      }
    }

  _thielfBuildingId = stage->Thief;
  _bigEaterId = stage->BigEater;
  // Reset first, so that a scene without a locus row does not go on matching the grasshopper
  // unlock of the scene before.
  _grasshopperBuildingId = -1000;
  if (!links.locusOfScene) NotBuilt("the grasshopper table link");
  else if (const TBLocus* locus = links.locusOfScene(_sceneId)) _grasshopperBuildingId = locus->StartupID;

  if (links.setThiefSpawnInfo) links.setThiefSpawnInfo(stage->ThiefFlushed, stage->ThiefProbability, stage->ThiefType);
  else NotBuilt("the spawner's thief settings");

  std::vector<int> bought;
  if (links.boughtUnlocks) bought = links.boughtUnlocks();
  else NotBuilt("the unlock progress link");
  // One unlock may open a building and several plays at once, so an id is compared with all of
  // them. With 12 and 30 bought, a play that needs 30 is marked open and one that needs 31 stays
  // closed. Only state is set here; the flows wait until LoadSceneSucced has bound the objects.
  for (int id : bought) {
    if (id == _grasshopperBuildingId) IsGrasshopperBuildingUnlock = true;
    if (id == _thielfBuildingId) IsThielfBuildingUnlock = true;
    if (id == _bigEaterId) IsBigEaterUnlock = true;
    for (auto& [playId, data] : _gamePlayState)
      if (data.NeedUnlockID == id) data.IsUnLock = true;
  }
}

// Searches under the bound root, so it gives null before LoadSceneSucced and after Shut as well as
// for an unknown name. Callers have to check the result.
engine::GameObject* GamePlayManager::RootChild(const char* name) const {
  engine::Transform* root = _root.Get();
  engine::Transform* t = root ? root->Find(name) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

void GamePlayManager::LoadSceneSucced(engine::Transform* root) {
  // Set before the loop below, since RootChild and ShowStall search under it.
  _root = root;
  if (auto& loaded = GamePlayLinks::Current().dayAndNight.sceneLoaded; IsDayAndNightEnable && loaded) loaded(root);
  // Every binding is made afresh, so a scene without an object never holds the last scene's.
  engine::GameObject* car = engine::GameObject::Find("FishCarPoint");
  // The car's point is looked up by a global Find, while the other play objects are sought under
  // the root.
  FishCarRoot = car ? &car->transform() : nullptr;
  TheBucket = TheSunBath = TheWonder = TheStage = TheFireworks = nullptr;

  // Only plays in the table are bound: a scene object whose play is not listed leaves its handle
  // null.
  for (auto& [playId, data] : _gamePlayState) {
    bool open = data.IsUnLock;
    switch (static_cast<SpecialPlayId>(playId)) {
      case SpecialPlayId::BigFishCar: IsSpecailPlay1Unlocked = open; break;
      case SpecialPlayId::WineMaking:
        // Wine making counts as open only when the scene has a bucket. Without one the flag keeps
        // the false from SetPlayFlag, even if the unlock was bought.
        if ((TheBucket = RootChild("Bucket"))) {
          IsSpecailPlay2Unlocked = open;
          if (open) StartWinemakingPlay(false);
        }
        break;
      case SpecialPlayId::RichMan: IsSpecailPlay3Unlocked = open; break;
      case SpecialPlayId::SunBath:
        // The handle is filled while the play is still closed, because DoCheck needs it when the
        // unlock is paid for later in the same scene.
        if ((TheSunBath = RootChild("SunBath")) && open) StartSunBathPlay(false);
        break;
      case SpecialPlayId::Firework:
        if ((TheFireworks = RootChild("Firework")) && open) StartFireworkPlay(true);
        break;
      case SpecialPlayId::Stage:
        // The stage has no flow; its visibility is the whole play, so a closed stage is hidden
        // here and DoCheck shows it on unlocking.
        if ((TheStage = RootChild("Stage"))) TheStage->SetActive(open);
        break;
      case SpecialPlayId::Wonders:
        if ((TheWonder = RootChild("wonders")) && open) StartWonderPlay(false);
        break;
      case SpecialPlayId::DayAndNight: break;
      case SpecialPlayId::BeefStall:
        if (open) ShowStall("MeatShop", "BeefShop");
        break;
      case SpecialPlayId::ChickenStall:
        if (open) ShowStall("ChickenShop", "ChickenMeatShop");
        break;
    }
  }
}

// Restores a stall opened earlier: the car goes straight to its local origin and the stall is
// revealed with firstReveal false. DoCheck uses the StartShow flows instead, for the moment of
// opening. If the car is missing, the reveal still runs.
void GamePlayManager::ShowStall(const char* shopName, const char* carName) {
  engine::GameObject* shop = RootChild(shopName);
  if (!shop) return;
  if (engine::Transform* car = shop->transform().Find(carName)) car->SetLocalPosition({0, 0, 0});
  RevealStall(shop, carName, false);
}

void GamePlayManager::CheckPlayUnlock(int unlockId) {
  // Each latch is tested before it is assigned, so a later unlock with another id cannot turn it
  // off again.
  if (!IsThielfBuildingUnlock) IsThielfBuildingUnlock = unlockId == _thielfBuildingId;
  if (!IsGrasshopperBuildingUnlock) IsGrasshopperBuildingUnlock = unlockId == _grasshopperBuildingId;
  if (!IsBigEaterUnlock) IsBigEaterUnlock = unlockId == _bigEaterId;
  // Emptied per unlock, so the tour visits only what this payment opened. Two plays waiting for
  // the same id can both add a stop.
  _moveList.clear();
  for (auto& [playId, data] : _gamePlayState) {
    if (data.IsUnLock || data.NeedUnlockID != unlockId) continue;
    // Set before DoCheck, so that IsPlayUnlock already answers true to whatever the flow calls. It
    // also makes a repeated call with the same id start nothing.
    data.IsUnLock = true;
    DoCheck(playId);
  }
  // Only the sun bath, the fireworks and the stage add stops, so the other plays open without a
  // tour.
  if (_moveList.empty()) return;
  auto& links = GamePlayLinks::Current();
  if (links.cameraTour) links.cameraTour(_moveList);
  else NotBuilt("the scene's camera tour");
}

// Runs the opening flow of one play, then fires the unlock event with the transform that stands
// for it. That transform is null for plays without an object and for objects the scene lacks.
void GamePlayManager::DoCheck(int playId) {
  auto& links = GamePlayLinks::Current();
  engine::Transform* sent = nullptr;
  auto tour = [this](engine::GameObject* go) {
    if (go) _moveList.push_back(go->transform().position());
  };
  switch (static_cast<SpecialPlayId>(playId)) {
    case SpecialPlayId::BigFishCar:
      IsSpecailPlay1Unlocked = true;
      StartBigFishPlay(true);
      sent = FishCarRoot.Get();
      break;
    case SpecialPlayId::WineMaking:
      IsSpecailPlay2Unlocked = true;
      if (links.setFirstMakeWine) links.setFirstMakeWine(true);
      else NotBuilt("the profile's first-wine flag");
      StartWinemakingPlay(true);
      sent = TransformOf(TheBucket.Get());
      break;
    case SpecialPlayId::RichMan: IsSpecailPlay3Unlocked = true; break;
    case SpecialPlayId::SunBath:
      StartSunBathPlay(true);
      tour(TheSunBath.Get());
      sent = TransformOf(TheSunBath.Get());
      break;
    case SpecialPlayId::Firework:
      StartFireworkPlay(true);
      tour(TheFireworks.Get());
      sent = TransformOf(TheFireworks.Get());
      break;
    case SpecialPlayId::Stage:
      if (engine::GameObject* stage = TheStage.Get()) stage->SetActive(true);
      tour(TheStage.Get());
      sent = TransformOf(TheStage.Get());
      break;
    case SpecialPlayId::Wonders:
      StartWonderPlay(true);
      // The event points at the child named "Wonder", not at the bound object that holds it.
      if (engine::GameObject* wonders = TheWonder.Get()) sent = wonders->transform().Find("Wonder");
      break;
    case SpecialPlayId::DayAndNight: break;
    case SpecialPlayId::BeefStall:
      if (engine::GameObject* shop = RootChild("MeatShop")) StartShowMeatShop(shop);
      // The stalls have no handle of their own, so the shop is looked up by name again.
      sent = TransformOf(RootChild("MeatShop"));
      break;
    case SpecialPlayId::ChickenStall:
      if (engine::GameObject* shop = RootChild("ChickenShop")) StartShowChickenShop(shop);
      sent = TransformOf(RootChild("ChickenShop"));
      break;
    default:
      LOG_ERROR("special plays: play {} has no meaning in the game; opened without a flow", playId);
      break;
  }
  QueuePlayUnlocked(sent);
}

// A play the scene does not offer gives the same false as one that is still closed.
bool GamePlayManager::IsPlayUnlock(int playId) const {
  for (auto& [id, data] : _gamePlayState)
    if (id == playId) return data.IsUnLock;
  return false;
}

void GamePlayManager::Update(float elapseSeconds, float realElapseSeconds) {
  if (auto& update = GamePlayLinks::Current().dayAndNight.update; IsDayAndNightEnable && update)
    update(elapseSeconds, realElapseSeconds);
}

void GamePlayManager::Shut() {
  // The flows of the left scene stop here: no timer fires and no move runs on into the next one.
  ++_flowGeneration;
  // The ids are needed for cancelling, so the list is cleared only afterwards.
  for (int id : _flowTimers) TimerManager::Instance().CancelTimer(id);
  _flowTimers.clear();
  for (kit::Tween& t : _flowTweens) t.Kill();
  _flowTweens.clear();
  _car = nullptr;
  _gamePlayState.clear();
  // Has to come before the flag is cleared below, because the flag tells whether this scene used
  // day and night at all.
  if (auto& shut = GamePlayLinks::Current().dayAndNight.shut; IsDayAndNightEnable && shut) shut();
  IsDayAndNightEnable = false;
  // The left scene's objects are gone with it; nothing may reach them afterwards.
  _root = nullptr;
  _main = nullptr;
  FishCarRoot = nullptr;
  FishBuild = nullptr;
  TheBucket = TheSunBath = TheWonder = TheStage = TheFireworks = nullptr;
  _moveList.clear();
}

}  // namespace game
