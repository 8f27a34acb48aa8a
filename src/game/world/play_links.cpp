/*
 * Fills the hook tables through which the special plays reach the camera rig, trade pads, live
 * player and scene. LinkPlaysToWorld stores lambdas in the current GamePlayLinks and
 * BuildingWorld; they look up their manager, scene or player when called, so linking may come
 * before a scene exists. CutKitchenWorkedByPlayer is a separate query that walks from the live
 * scene's building index to a kitchen's station and its worker.
 */
#include "game/world/play_links.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/buildings/building.h"
#include "game/buildings/building_world.h"
#include "game/buildings/charged_manager.h"
#include "game/buildings/fishing_farm.h"
#include "game/characters/player.h"
#include "game/progress/game_play_links.h"
#include "game/progress/game_play_manager.h"
#include "game/world/camera_manager.h"
#include "game/world/live_scene.h"
#include "game/world/role_station.h"
#include "game/world/scene.h"
#include "game/world/scene_building.h"
#include "game/world/trade_area.h"

namespace game {

namespace {

constexpr int kCutKitchenType = 60000;

// Null when the fish building is gone or is not a FishingFarm, or when its camera object lacks the
// component.
kit::VirtualCamera* PierCamera() {
  auto* pier = dynamic_cast<FishingFarm*>(GamePlayManager::Instance().FishBuild.Get());
  engine::Transform* t = pier ? pier->VirtualCamera.Get() : nullptr;
  return t ? t->gameObject().GetComponent<kit::VirtualCamera>() : nullptr;
}

// Can return null, for an unset camera handle as well as for a value outside the cases, and
// ActiveCamera is then handed that null.
kit::VirtualCamera* CameraOf(PlayCamera which) {
  CameraManager& rig = CameraManager::Instance();
  switch (which) {
    case PlayCamera::Normal: return rig.NormalCamera.Get();
    case PlayCamera::FishCar: return rig.FishCarCamera.Get();
    case PlayCamera::Bucket: return rig.BacketCamera.Get();
    case PlayCamera::ShowWonder: return rig.ShowWonderCamera.Get();
    case PlayCamera::WonderPoint: return rig.ShowWonderPointCamera.Get();
    case PlayCamera::FishPier: return PierCamera();
  }
  return nullptr;
}

}  // namespace

bool CutKitchenWorkedByPlayer() {
  Scene* scene = LiveScene();
  if (!scene) return false;
  auto it = scene->BuildsByType.find(kCutKitchenType);
  // Only the first building indexed under the type counts; a second kitchen is ignored.
  if (it == scene->BuildsByType.end() || it->second.empty() || !it->second.front()) return false;
  engine::Transform* root = it->second.front()->GetBuildingRoot();
  Building* kitchen = root ? root->gameObject().GetComponent<Building>() : nullptr;
  if (!kitchen) return false;
  ChargedManager& station = kitchen->GetChargedManager();
  Player* player = scene->GetPlayer();
  // A running charge counts whoever started it; otherwise the station's worker must resolve to the
  // very same Player object.
  return station.IsCharging() || (player && station.Worker && RoleOfWorker(station.Worker) == player);
}

namespace {

void LinkTradePad(GamePlayLinks& l) {
  l.initTradePad = [](engine::GameObject& pad, const TradeTerms& t, std::function<void(engine::GameObject*)> onTrade) {
    TradeArea* area = pad.GetComponent<TradeArea>();
    // Reusing the component keeps a pad that is set up again from carrying two trade areas.
    if (!area) area = pad.AddComponent<TradeArea>();
    area->Init(t.needMoney, t.itemId,
               [onTrade = std::move(onTrade)](const ItemPtr& item) {
                 // A trade can end without an item, so the callback must accept a null object.
                 if (onTrade) onTrade(item ? item->go.Get() : nullptr);
               },
               t.isNeedVideo, t.iconName, t.needDestroy, t.cd, t.notTradeItem);
    return true;
  };
}

void LinkPlayer(GamePlayLinks& l) {
  l.hidePlayerWorkProgress = [] {
    Player* p = LivePlayer();
    if (p && p->HUD) p->HUD->SetWorkProgress(false, 0);
  };
  l.endPlayerDance = [] {
    Player* p = LivePlayer();
    if (!p) return false;
    p->SwitchPos(p->oriPos, true);
    p->SetRotation(p->oriRotation);
    p->SpecialWorkState = false;
    p->SetActiveAttach(true);
    return true;
  };
}

}  // namespace

void LinkPlaysToWorld() {
  GamePlayLinks& l = GamePlayLinks::Current();
  l.activeCamera = [](PlayCamera which, kit::BlendStyle style, std::function<void()> onBlended, float seconds) {
    return CameraManager::Instance().ActiveCamera(CameraOf(which), style, std::move(onBlended), seconds);
  };
  l.setAutoFollow = [](bool value) { CameraManager::Instance().SetAutoFollow(value); };
  l.cameraVisit = [](engine::Vec3 point, std::function<void()> atEnd) {
    Scene* scene = LiveScene();
    if (!scene) {
      // With no live scene the end callback runs at once, so a flow waiting for the visit still
      // goes on.
      if (atEnd) atEnd();
      return;
    }
    scene->StartAutoCameraFollow(point, nullptr, std::move(atEnd), false, 2);
  };
  LinkTradePad(l);
  LinkPlayer(l);

  BuildingWorld& w = BuildingWorld::Current();
  w.bigFishServedGuide = [] { GamePlayManager::Instance().BigFishServed(); };
}

}  // namespace game
