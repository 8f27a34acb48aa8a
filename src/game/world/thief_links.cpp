/*
 * Fills the hook tables of the spawner, the characters and the world with functions that tie the
 * thief to the scene and its register. The hooks look the scene up on each call instead of keeping
 * a pointer, so they follow a scene change. MakeThief builds the thief and gives it to the scene,
 * and the later hooks for theft, capture and removal work on it.
 */
#include "game/world/thief_links.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/transform.h"
#include "game/buildings/cash_register.h"
#include "game/characters/character_world.h"
#include "game/characters/npc_world.h"
#include "game/characters/player.h"
#include "game/characters/thielf.h"
#include "game/world/live_scene.h"
#include "game/world/scene.h"
#include "game/world/scene_building.h"
#include "game/world/spawner_manager.h"
#include "game/world/trigger_area.h"
#include "game/world/world_links.h"

namespace game {
namespace {

// The thief as the register sees it. The thief keeps it; the register only holds it weakly.
class ThiefAtRegister final : public ICashThief {
 public:
  explicit ThiefAtRegister(Thielf& thief) : thief_(thief) {}
  engine::Vec3 RootPosition() const override {
    engine::Transform* root = thief_.GetRoot();
    return root ? root->position() : engine::Vec3{};
  }
  void SetMoney(int money) override { thief_.Money = money; }
  void SetGotMoney(bool got) override { thief_.IsGotMoney = got; }
  void ShowMoney() override { thief_.ShowMoney(); }

 private:
  Thielf& thief_;
};

// Null when the scene, the building object or its register component is absent, so callers must
// check the result.
CashRigster* Register(int buildingId) {
  Scene* scene = LiveScene();
  engine::GameObject* go = scene ? scene->GetBuildingObject(buildingId) : nullptr;
  return go ? go->GetComponent<CashRigster>() : nullptr;
}

Thielf* SceneThief() {
  Scene* scene = LiveScene();
  return scene ? scene->GetThielf() : nullptr;
}

// The thief stays in a local unique_ptr until the last step, so a failure on the way leaves the
// scene's current thief as it was.
bool MakeThief(int id, int type, engine::Transform* point, ISceneBuilding& target) {
  Scene* scene = LiveScene();
  engine::Transform* regRoot = target.GetBuildingRoot();
  if (!scene || !regRoot) return false;
  auto thief = std::make_unique<Thielf>(id, Thielf::kDisguiseRow);
  thief->TypeId = type;
  thief->TargetBuilding = target.GetBuildingId();
  auto goal = std::make_shared<Goal>();
  goal->BuildingId = target.GetBuildingId();
  goal->destPoint = regRoot->position();
  goal->BuildingObj = &regRoot->gameObject();
  thief->PushGoal(goal);
  thief->Init(point, nullptr);
  thief->LoadModel();
  if (!thief->Model()) {
    LOG_ERROR("spawner: the thief's disguise '{}' has no model; no thief is sent", thief->PrefabName);
    thief->Destroy();
    return false;
  }
  // Ownership passes to the scene here; `thief` is empty afterwards and must not be used.
  scene->SetThielf(std::move(thief));
  return true;
}

}  // namespace

void LinkThiefToWorld() {
  SpawnerLinks::Current().makeThief = MakeThief;

  NpcWorld& n = NpcWorld::Current();
  n.registerHasCash = [](int buildingId) {
    CashRigster* reg = Register(buildingId);
    return reg != nullptr && reg->TotalNum() > 0;
  };
  n.stealMoney = [](int buildingId, Thielf& thief) {
    CashRigster* reg = Register(buildingId);
    if (!reg) {
      LOG_ERROR("the thief's register {} is not in the scene", buildingId);
      // Clearing the flag keeps thiefHoldsMoney from reporting loot that was never taken.
      thief.IsGotMoney = false;
      return;
    }
    auto view = std::make_shared<ThiefAtRegister>(thief);
    // The thief must own the view before the register gets it: the register holds it weakly, so
    // otherwise it would expire when this function returns.
    thief.RegisterView = view;
    reg->StealMoney(view);
  };
  n.thiefEndPoint = [] { return SpawnerManager::Instance().GetThielfEndPoint(); };
  n.removeThief = [](Thielf& thief) {
    if (Scene* scene = LiveScene()) scene->RemoveThielf(thief);
  };
  n.cameraTourTo = [](engine::Transform* role, std::function<void()> endBack, float hold) {
    Scene* scene = LiveScene();
    // With nothing to follow, the end callback runs at once, so a caller waiting for the tour is
    // not left hanging.
    if (!scene || !role) {
      if (endBack) endBack();
      return;
    }
    scene->StartAutoCameraFollow(role->position(), role, std::move(endBack), false, hold);
  };

  WorldLinks& w = WorldLinks::Current();
  w.isUncaughtThief = [](const Role& role) {
    auto* thief = dynamic_cast<const Thielf*>(&role);
    // Being a thief is not enough: it must be the one the scene holds now, and not yet caught.
    return thief != nullptr && thief == SceneThief() && !thief->IsBeCatched;
  };
  w.catchThief = [](Player& player, Role& role) {
    if (auto* thief = dynamic_cast<Thielf*>(&role)) player.CatchThielf(*thief);
  };

  CharacterWorld& c = CharacterWorld::Current();
  c.thiefHoldsMoney = [] {
    Thielf* thief = SceneThief();
    return thief != nullptr && thief->IsGotMoney && !thief->IsBeCatched;
  };
  c.armNet = [](engine::GameObject* net, Player& owner) {
    if (!net) return;
    auto* area = net->GetComponent<CaptureArea>();
    // An area already on the net is reused, since disarming only clears its owner and switches it
    // off. Adding one on each arming would pile up duplicates.
    if (!area) area = net->AddComponent<CaptureArea>();
    area->Owner = &owner;
    area->SetEnabled(true);
  };
  c.disarmNet = [](engine::GameObject* net) {
    auto* area = net ? net->GetComponent<CaptureArea>() : nullptr;
    if (!area) return;
    area->Owner = nullptr;
    area->SetEnabled(false);
  };
}

}  // namespace game
