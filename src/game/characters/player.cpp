#include "game/characters/player.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/character_controller.h"
#include "engine/render/animator.h"
#include "engine/transform.h"
#include "game/characters/cloth_local_data.h"
#include "game/characters/entity_helper.h"
#include "game/characters/link_role.h"
#include "game/characters/timed_effect.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/timer_manager.h"
#include "game/frame/transform_utility.h"
#include "game/progress/global.h"

namespace game {

namespace {
constexpr const char* kRepelPool = "Repel_Effect";
constexpr const char* kRepelBone = "Bip001/Bip001 Pelvis/Bip001 Spine/BoneRepel";
constexpr const char* kRodBone =
    "Model/Bip001/Bip001 Prop1/Boneyuxian01/Boneyuxian02/Boneyuxian03/Boneyuxian04/Boneyuxian05/"
    "Boneyuxian06/Boneyuxian07/Boneyuxian08/Boneyuxian09/Boneyuxian10";
constexpr engine::Vec3 kGravity{0, -9.81f, 0};
constexpr int kTakeSound = 3;
constexpr int kGuideTakeStep = 3;
constexpr int kGuidePutStep = 4;
constexpr int kBigFishItem = 1008;

CharacterWorld& World() { return CharacterWorld::Current(); }

engine::Transform* WorldRoot() { return World().worldRoot ? World().worldRoot() : nullptr; }
}  // namespace

Player::Player(int id) : Role(id) {}

Player::~Player() = default;

void Player::PlaySceneSound(int id) {
  if (World().playSound) World().playSound(id, "Scene");
}

void Player::Init(engine::Transform* root, engine::Transform* cam) {
  Role::Init(root, cam);
  LookCamera = cam;
}

void Player::PickModel() {
  std::optional<engine::json::Json> stored = Global::Instance().GetSerilizeSkin();
  std::optional<ClothLocalData> cloth = stored ? ClothLocalData::FromJson(*stored) : std::nullopt;
  PrefabName = cloth.value_or(ClothLocalData{}).SkinPrefab();
}

void Player::OnLoadCompleted() {
  if (!_model) return;
  InitModel();
  if (IHudManager* huds = World().huds) HUD = huds->CreatePlayerHUD(_model.Get());
  FindRodPoint();
}

void Player::FindRodPoint() {
  engine::Transform* root = GetRoot();
  _fishingRodPoint = root ? root->Find(kRodBone) : nullptr;
}

bool Player::AttachShown() const {
  engine::Transform* attach = _itemAttach.Get();
  return attach && attach->gameObject().activeSelf();
}

void Player::InitModel() {
  engine::Transform* root = GetRoot();
  if (!root) return;
  if (engine::Transform* world = WorldRoot()) root->SetParent(world, false);
  // The start point is a world position, whatever the world object's own placement.
  if (engine::Transform* start = World().startPoint ? World().startPoint() : nullptr) root->SetPosition(start->position());
  root->SetLocalRotation(engine::Quat::Identity());
  root->SetLocalScale({1, 1, 1});
  if (auto* cc = _model->GetComponent<engine::CharacterController>()) {
    cc->SetEnabled(true);
    _characterController = cc;
  }
  engine::Transform* body = root->Find("Model");
  _modelTransform = body;
  if (body) {
    body->SetLocalEulerAngles({0, 180, 0});
    _animator = body->gameObject().GetComponent<engine::Animator>();
  }
  if (World().setNormalTarget) World().setNormalTarget(root, root->Find("CamAttach"));
  _itemAttach = body ? TransformUtility::FindChild(body, "ItemAttach") : nullptr;
  Role::SetActiveAttach(true);
  if (!_repel_Effect) {
    engine::GameObject* fx = SpawnFromPool(kRepelPool, true);
    _repel_Effect = fx;
  }
  if (engine::GameObject* fx = _repel_Effect.Get()) {
    fx->transform().SetParent(body ? body->Find(kRepelBone) : root, false);
    fx->transform().SetLocalPosition({});
    fx->transform().SetLocalScale({1, 1, 1});
    fx->transform().SetLocalEulerAngles({});
    fx->SetActive(false);
  }
  SetAnimatorSpeed();
}

void Player::Move(engine::Vec2 dir) {
  if (_isCatching) return;
  if (_model) {
    engine::Vec3 v = engine::Vec3{dir.x, 0, dir.y}.Normalized();
    if (v.SqrLength() > 0) {
      if (engine::Transform* body = _modelTransform.Get()) body->SetRotation(engine::Quat::LookRotation(v));
    }
    // The root keeps identity rotation, so its local axes are the world's.
    engine::Vec3 world = GetRoot()->rotation() * v;
    engine::Vec3 delta = (world + kGravity) * (Speed() * static_cast<float>(engine::Time::deltaTime()));
    if (auto* cc = _characterController.Get()) cc->Move(delta);
    ReturnIfFallen();
  }
  PlayAction("Run", false);
  IsMove = true;
  BreakOffWork();
}

void Player::ReturnIfFallen() {
  engine::Transform* root = GetRoot();
  if (!root || root->position().y >= kFallLimitY) return;
  engine::Transform* start = World().startPoint ? World().startPoint() : nullptr;
  const engine::Vec3 at = start ? start->position() : engine::Vec3{};
  LOG_WARN("the chef fell off the street at ({:.1f}, {:.1f}, {:.1f}); back at the start point", root->position().x,
           root->position().y, root->position().z);
  root->SetPosition(at);
}

void Player::BreakOffWork() {
  if (IWorkStation* station = ChargedManager) {
    ChargedManager = nullptr;
    station->ClearWorkStatus(*this, nullptr);
    ChargedManager = nullptr;
  }
  if (World().thiefHoldsMoney && World().thiefHoldsMoney()) _isCapturing = true;
}

void Player::TakePulse(int itemId) {
  if (World().softHaptic) World().softHaptic();
  PlaySceneSound(kTakeSound);
  if (World().handbookUnlock) World().handbookUnlock(HandbookUnlock::Get, itemId);
}

void Player::AfterTake(IRoleBuilding& build, int lastItemId) {
  Global& g = Global::Instance();
  if (g.IsInGuideStape() && g.GuideStape() == kGuideTakeStep)
    EventExtension::Fire(GameEntry::Event(), CustomEventType::GuideTakeFishing, this);
  if (World().afterTake) World().afterTake(*this, build, lastItemId);
  TakePulse(lastItemId);
}

void Player::Take(IRoleBuilding& build) {
  if (_isCapturing || _isDeinsectization) return;
  int n = Capacity - static_cast<int>(_items.size());
  int lastItemId = 0;
  bool took = false;
  if (build.OnlyTakeOne()) {
    double now = engine::Time::time();
    bool due = build.BuildingId() != _lastTakeBuildingId || now - _lastTakeTimer > build.TakeOrPutInterval();
    if (n <= 0 || !due) return;
    ItemPtr item = build.TakeItem();
    _lastTakeTimer = now;
    _lastTakeBuildingId = build.BuildingId();
    if (!item) return;
    AddItem(item);
    lastItemId = item->ItemId;
    took = true;
  } else {
    for (int i = 0; i < n; ++i) {
      ItemPtr item = build.TakeItem();
      if (!item) continue;
      AddItem(item);
      lastItemId = item->ItemId;
      took = true;
    }
  }
  if (took) AfterTake(build, lastItemId);
}

void Player::Put(IRoleBuilding& build) {
  if (_isCapturing || _isDeinsectization) return;
  std::vector<ItemPtr> accepted;
  if (build.OnlyTakeOne()) {
    double now = engine::Time::time();
    if (build.BuildingId() == _lastPutBuildingId && now - _lastPutTimer <= build.TakeOrPutInterval()) return;
    if (_items.empty()) return;
    for (size_t i = _items.size(); i-- > 0;) {
      if (build.PutItem(_items[i], nullptr)) {
        accepted.push_back(_items[i]);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    _lastPutTimer = now;
    _lastPutBuildingId = build.BuildingId();
  } else {
    for (size_t i = _items.size(); i-- > 0;) {
      if (build.PutItem(_items[i], nullptr)) {
        accepted.push_back(_items[i]);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  if (accepted.empty()) return;
  bool bigFish = false;
  for (const ItemPtr& item : accepted) {
    if (World().onPutAccepted) World().onPutAccepted(*this, *item);
    bigFish = bigFish || item->ItemId == kBigFishItem;
  }
  Global& g = Global::Instance();
  if (g.IsInGuideStape() && g.GuideStape() == kGuidePutStep)
    EventExtension::FireNow(GameEntry::Event(), CustomEventType::GuidePutFishing, this);
  if (World().afterPut) World().afterPut(*this, build, bigFish);
  ReCalcHeight();
  build.PutSound();
}

void Player::Take(const ItemPtr& item) {
  if (!item) return;
  if (_isCapturing || _isDeinsectization) {
    // Refused: the model the caller made for us would otherwise be left lying in the world.
    DestroyItem(item);
    return;
  }
  AddItem(item);
  TakePulse(item->ItemId);
}

void Player::SetPosition(engine::Vec3 pos) {
  if (engine::Transform* root = GetRoot()) root->SetPosition(pos);
}

void Player::SetRotation(engine::Quat rotation) {
  if (engine::Transform* body = _modelTransform.Get()) body->SetRotation(rotation);
}

void Player::SetForward(engine::Vec3 forward) {
  if (engine::Transform* body = _modelTransform.Get(); body && forward.SqrLength() > 0)
    body->SetRotation(engine::Quat::LookRotation(forward.Normalized()));
}

void Player::SetActiveAttach(bool active) {
  if (_isCatching) return;
  Role::SetActiveAttach(active);
}

void Player::SavePos(engine::Vec3 pos) {
  engine::Transform* root = GetRoot();
  if (!root) return;
  if (pos == engine::Vec3{}) pos = root->position();
  oriPos = pos;
  oriRotation = root->localRotation();
}

void Player::SwitchPos(engine::Vec3 endPos, bool needEffect) {
  engine::GameObject* model = _model.Get();
  if (!model) return;
  model->SetActive(false);
  model->transform().SetPosition(endPos);
  if (needEffect) Disappear();
  model->SetActive(true);
}

void Player::SwitchModel(const std::string& newPrefabName) {
  if (newPrefabName == PrefabName) return;
  engine::Transform* oldRoot = GetRoot();
  if (!oldRoot) return;
  IHudManager* huds = World().huds;
  if (huds && HUD) huds->RemoveHUD(HUD, false);
  engine::Vec3 rootPos = oldRoot->localPosition();
  engine::Quat rootRot = oldRoot->localRotation();
  engine::Quat bodyRot = _modelTransform ? _modelTransform->localRotation() : engine::Quat::Identity();
  bool shown = AttachShown();
  engine::Transform* world = WorldRoot();

  // What hangs on the old model must not go into its pool with it (a full pool destroys it).
  std::vector<engine::Vec3> itemPos;
  for (const ItemPtr& item : _items) {
    engine::GameObject* go = item->go.Get();
    itemPos.push_back(go ? go->transform().localPosition() : engine::Vec3{});
    if (go) go->transform().SetParent(world, true);
  }
  if (engine::GameObject* fx = _repel_Effect.Get()) fx->transform().SetParent(world, true);
  ReleaseModel();

  engine::GameObject* model = SpawnFromPool(newPrefabName, true);
  if (!model) return;
  _model = model;
  AttachLink(model);
  engine::Transform& root = model->transform();
  root.SetParent(world, false);
  root.SetLocalPosition(rootPos);
  root.SetLocalRotation(rootRot);
  root.SetLocalScale({1, 1, 1});
  engine::Transform* body = root.Find("Model");
  _modelTransform = body;
  if (body) body->SetLocalRotation(bodyRot);
  _itemAttach = body ? TransformUtility::FindChild(body, "ItemAttach") : nullptr;
  for (size_t i = 0; i < _items.size(); ++i) {
    if (engine::GameObject* go = _items[i]->go.Get(); go && _itemAttach) {
      go->transform().SetParent(_itemAttach.Get(), false);
      go->transform().SetLocalPosition(itemPos[i]);
      go->transform().SetLocalRotation(engine::Quat::Identity());
    }
  }
  if (World().setNormalTarget) World().setNormalTarget(&root, root.Find("CamAttach"));
  _characterController = model->GetComponent<engine::CharacterController>();
  if (auto* cc = _characterController.Get()) cc->SetEnabled(true);
  _animator = body ? body->gameObject().GetComponent<engine::Animator>() : nullptr;
  SetAnimatorSpeed();
  if (engine::Animator* anim = _animator.Get(); anim && !_currentAction.empty()) anim->Play(_currentAction, 0, 0.0f);
  if (huds && HUD) huds->AddHUD(model, HUD);
  EntityHelper::ShowAutoFollowEffect(EntityHelper::RoleLevelUpEffect, 2.0f, &root, [&root](engine::GameObject* fx) {
    fx->transform().SetPosition(root.position());
  });
  PrefabName = newPrefabName;
  LoadResetEffect();
  Role::SetActiveAttach(shown);
  if (engine::GameObject* fx = _repel_Effect.Get()) {
    fx->transform().SetParent(body ? body->Find(kRepelBone) : &root, false);
    fx->transform().SetLocalPosition({});
    fx->transform().SetLocalScale({1, 1, 1});
    fx->transform().SetLocalEulerAngles({});
    fx->SetActive(false);
  }
  FindRodPoint();
}

void Player::Destroy() {
  if (_lockTimer) TimerManager::Instance().CancelTimer(_lockTimer);
  _lockTimer = 0;
  if (HUD) {
    // One shut only: the marker's canvas goes back to its pool once.
    HUD->Shut();
    if (IHudManager* huds = World().huds) huds->RemoveHUD(HUD, false);
    HUD = nullptr;
  }
  EndDeinsectization();
  EndCatch();
  if (engine::GameObject* fx = _repel_Effect.Get()) RecycleToPool(kRepelPool, fx);
  _repel_Effect = nullptr;
  Role::Destroy();
}

}  // namespace game
