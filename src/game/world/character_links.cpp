// The world's side of the characters: flights and markers for roles, links from models to roles,
// the player made by the scene, and the scene's points the characters walk to.
#include "game/world/character_links.h"
#include "game/frame/game_context.h"

#include <memory>

#include "game/characters/character_world.h"
#include "game/characters/link_role.h"
#include "game/characters/player.h"
#include "game/characters/role.h"
#include "game/frame/procedures.h"
#include "game/progress/game_play_manager.h"
#include "game/world/camera_manager.h"
#include "game/world/fly_manager.h"
#include "game/world/hud_manager.h"
#include "game/world/live_scene.h"
#include "game/world/scene.h"
#include "game/world/scene_links.h"
#include "game/world/world_links.h"

namespace game {
namespace {

// Hands a role's flight request to FlyManager: the fields go one by one into a FlyParams obtained
// from it, the callback is moved, and ownership passes with the call. A field added to FlyRequest
// reaches the flight only if it is copied here too.
class Flights : public IItemFlights {
 public:
  int AddFlyParam(FlyRequest r, const Item* item) override {
    std::unique_ptr<FlyParams> p = FlyManager::GetFlyParams();
    p->trans = r.trans;
    p->startPos = r.startPos;
    p->end = r.end;
    p->endHeightFollow = r.endHeightFollow;
    p->height = r.height;
    p->controllerYDif = r.controllerYDif;
    p->druation = r.druation;
    p->callBack = std::move(r.callBack);
    return FlyManager::Instance().AddFlyParam(std::move(p), item);
  }
};

// Forwards to a shared HUD without a null check, so it must be built around a real one. The hud
// member is public for Huds, which takes it out again.
class RoleHud : public IRoleHud {
 public:
  explicit RoleHud(std::shared_ptr<HUD> hud) : hud(std::move(hud)) {}
  void SetWorkProgress(bool shown, float progress) override { hud->SetWorkProgress(shown, progress); }
  void SetWorkIcon(const std::string& name) override { hud->SetWorkIcon(name); }
  void Shut() override { hud->Shut(); }
  std::shared_ptr<HUD> hud;
};

// Wraps the huds of HUDManager for the roles and unwraps them on the way back. AddHUD and
// RemoveHUD ignore a null hud or one that is not a RoleHud, since the cast gives null for both.
class Huds : public IHudManager {
 public:
  std::shared_ptr<IRoleHud> CreatePlayerHUD(engine::GameObject* owner) override {
    auto hud = HUDManager::Instance().CreatePlayerHUD(owner);
    return hud ? std::make_shared<RoleHud>(hud) : nullptr;
  }
  std::shared_ptr<IRoleHud> CreateNpcHUD(engine::GameObject* owner) override {
    auto hud = HUDManager::Instance().CreateNpcHUD(owner);
    return hud ? std::make_shared<RoleHud>(hud) : nullptr;
  }
  void AddHUD(engine::GameObject* owner, const std::shared_ptr<IRoleHud>& hud) override {
    if (auto* r = dynamic_cast<RoleHud*>(hud.get())) HUDManager::Instance().AddHUD(owner, r->hud);
  }
  void RemoveHUD(const std::shared_ptr<IRoleHud>& hud, bool shut) override {
    if (auto* r = dynamic_cast<RoleHud*>(hud.get())) HUDManager::Instance().RemoveHUD(r->hud, shut);
  }
};

}  // namespace

// CharacterWorld keeps bare pointers to the two adapters, so they come from GameContext; locals
// would dangle once this returns. The scene hooks ask LiveScene on each call and so follow a scene
// change, answering null while there is none.
void LinkCharactersToWorld() {
  Flights& flights = GameContext::Current<Flights>();
  Huds& huds = GameContext::Current<Huds>();
  CharacterWorld& c = CharacterWorld::Current();
  c.flights = &flights;
  c.huds = &huds;
  c.worldRoot = [] {
    Scene* s = LiveScene();
    return s ? s->GetWorld() : nullptr;
  };
  c.startPoint = [] {
    Scene* s = LiveScene();
    return s ? s->StartPoint.Get() : nullptr;
  };
  c.setNormalTarget = [](engine::Transform* lookAt, engine::Transform* follow) {
    CameraManager::Instance().SetNormalTarget(lookAt, follow);
  };
  c.cameraAutoFollow = [] { return CameraManager::Instance().AutoFollow(); };
  // A staged play, or the detective's cut scene, owns the player while it runs.
  c.specialPlayRunning = [] { return GamePlayManager::Instance().IsPlaying(); };
  c.detectiveAnimPlaying = [] { return GamePlayManager::Instance().InvestState == InvestagationState::IS_ANIM_PLAY; };
  c.currentPlayer = [] {
    Scene* s = LiveScene();
    return s ? s->GetPlayer() : nullptr;
  };

  WorldLinks& w = WorldLinks::Current();
  w.roleOf = [](const engine::GameObject& go) { return LinkRole::RoleOf(&go); };
  // Matches the TypeId that makePlayer sets below; the two have to change together.
  w.isPlayer = [](const Role& r) { return r.TypeId == 1; };

  SceneLinks& s = SceneLinks::Current();
  s.makePlayer = [](engine::Transform* world, engine::Transform* camera) {
    auto player = std::make_unique<Player>(Scene::kPlayerRoleId);
    // Set before Init and LoadModel run. The caller gets the player with both already called and
    // owns it through the unique_ptr.
    player->TypeId = 1;
    player->Init(world, camera);
    player->LoadModel();
    return player;
  };
  // Takes a reference, so it calls Destroy but leaves freeing the object to its owner.
  s.destroyPlayer = [](Player& player) { player.Destroy(); };
  // Null without a scene or a player; the camera tours check for that before they read a position.
  s.playerModelRoot = [] {
    Scene* scene = LiveScene();
    Player* p = scene ? scene->GetPlayer() : nullptr;
    return p ? p->GetRoot() : nullptr;
  };
}

}  // namespace game
