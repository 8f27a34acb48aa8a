#include "game/characters/role.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "engine/transform.h"
#include "game/characters/character_tables.h"
#include "game/characters/entity_helper.h"
#include "game/characters/link_role.h"
#include "game/frame/procedures.h"
#include "game/frame/simple_pool.h"
#include "game/frame/tool.h"
#include "game/progress/global.h"
#include "game/progress/npc_module.h"

namespace game {

namespace {
constexpr const char* kRestEffectPool = "RestEffect";
constexpr float kNormalAnimSpeed = 2.8f;  // walking speed at which animations play at rate 1
}  // namespace

Role::Role(int tid) : Sid(Global::Instance().MakeSId()), Tid(tid), _game(CurrentGame()) {}

Role::~Role() {
  // A holder that drops the role without Destroy must not leave the model naming it.
  if (LinkRole* link = _linkRole.Get()) link->Owner = nullptr;
}

engine::GameObject* Role::SpawnFromPool(const std::string& pool, bool active) {
  SPool* p = pool.empty() ? nullptr : SimplePool::Instance().GetPool(pool);
  if (!p) {
    LOG_ERROR("no pool named '{}'", pool);
    return nullptr;
  }
  return p->Spawn(active);
}

void Role::RecycleToPool(const std::string& pool, engine::GameObject* go) {
  if (!go) return;
  if (SPool* p = SimplePool::Instance().GetPool(pool)) {
    p->Recycle(go);
  } else {
    LOG_ERROR("no pool named '{}' to take back '{}'", pool, go->name());
    engine::Destroy(go);
  }
}

float Role::ItemHeight(const Item& item) {
  const TBItemBase* row = CharacterData().Item(item.ItemId);
  if (!row) LOG_ERROR("no ItemBase row with id = {}", item.ItemId);
  return row ? row->Height : 0.0f;
}

engine::Transform* Role::GetRoot() const {
  engine::GameObject* m = _model.Get();
  return m ? &m->transform() : nullptr;
}

void Role::PlayAction(const std::string& action, bool focus) {
  engine::Animator* anim = _animator.Get();
  if (!anim) return;
  std::string name = action;
  if ((action == "Idle" || action == "Run" || action == "Walk") && !_items.empty()) name = "Hug" + action;
  if (name == _currentAction && !focus) return;
  anim->Play(name, 0, 0.0f);
  _currentAction = name;
}

void Role::SpecialPlayAcion(const std::string& action) {
  if (engine::Animator* anim = _animator.Get()) anim->Play(action, 0, 0.0f);
  _currentAction = action;
}

void Role::Init(engine::Transform* parent, engine::Transform*) {
  Parent = parent;
  InitData();
}

void Role::InitData() {
  NpcModule& npcs = NpcModule::Instance();
  Level = npcs.GetNpcLv(TypeId);
  Base = npcs.GetNpcData(TypeId, Level);
  if (Base) {
    Capacity = Base->Carry;
    SetSpeed(Base->Speed);
  }
}

void Role::SetSpeed(float speed) {
  _speed = speed;
  SetAnimatorSpeed();
}

void Role::SetAnimatorSpeed() {
  if (engine::Animator* anim = _animator.Get())
    anim->speed = static_cast<float>(static_cast<double>(_speed) / static_cast<double>(kNormalAnimSpeed));
}

void Role::AddItem(const ItemPtr& item) {
  if (!item) return;
  _items.push_back(item);
  _height += ItemHeight(*item);
  engine::GameObject* model = item->go.Get();
  IItemFlights* flights = CharacterWorld::Current().flights;
  if (!flights || !model || !_itemAttach) {
    ReCalcHeight();
    return;
  }
  FlyRequest fly;
  fly.trans = &model->transform();
  fly.startPos = model->transform().position();
  fly.end = _itemAttach.Get();
  fly.endHeightFollow = true;
  fly.height = _height;
  fly.druation = 0.5f;
  std::weak_ptr<const int> life = _life;
  fly.callBack = [this, life] {
    if (!life.expired()) ReCalcHeight();
  };
  flights->AddFlyParam(std::move(fly), item.get());
}

void Role::ReCalcHeight() {
  _height = 0;
  engine::Transform* attach = _itemAttach.Get();
  for (const ItemPtr& item : _items) {
    if (engine::GameObject* go = item->go.Get(); go && attach) {
      go->transform().SetParent(attach, false);
      go->transform().SetLocalPosition({0, _height, 0});
      go->transform().SetLocalRotation(engine::Quat::Identity());
    }
    _height += ItemHeight(*item);
  }
}

void Role::DestroyItem(const ItemPtr& item) {
  if (!item) return;
  const TBItemBase* row = CharacterData().Item(item->ItemId);
  RecycleToPool(row ? row->Prefab : item->Prefab, item->go.Get());
}

void Role::SetActiveAttach(bool active) {
  if (engine::Transform* attach = _itemAttach.Get()) attach->gameObject().SetActive(active);
}

void Role::AttachLink(engine::GameObject* model) {
  LinkRole* link = model->GetComponent<LinkRole>();
  if (!link) link = model->AddComponent<LinkRole>();
  link->Owner = this;
  _linkRole = link;
}

void Role::LoadModel() {
  PickModel();
  engine::GameObject* model = SpawnFromPool(PrefabName, true);
  if (!model) return;
  _model = model;
  engine::Transform& t = model->transform();
  engine::Transform* world = CharacterWorld::Current().worldRoot ? CharacterWorld::Current().worldRoot() : nullptr;
  if (world) {
    t.SetParent(world, false);
    t.SetPosition(Parent ? Parent->position() : engine::Vec3{});
  } else {
    t.SetParent(Parent.Get(), false);
    t.SetLocalPosition({});
  }
  t.SetLocalRotation(engine::Quat::Identity());
  t.SetLocalScale({1, 1, 1});
  _animator = model->GetComponentInChildren<engine::Animator>(true);
  AttachLink(model);
  OnLoadCompleted();
  Disappear();
  LoadResetEffect();
}

void Role::ReleaseModel() {
  if (engine::GameObject* fx = ResetEffect.Get()) RecycleToPool(fx->name(), fx);
  ResetEffect = nullptr;
  if (LinkRole* link = _linkRole.Get()) {
    link->Owner = nullptr;
    engine::Destroy(link);
  }
  _linkRole = nullptr;
  RecycleToPool(PrefabName, _model.Get());
  _model = nullptr;
  _animator = nullptr;
  _itemAttach = nullptr;
}

void Role::StopMove() {
  if (KeepsPoseOnStop()) return;
  if (!_animator) return;
  PlayAction("Idle", false);
  IsMove = false;
}

void Role::LoadResetEffect() {
  if (ResetEffect || !_model) return;
  engine::GameObject* fx = SpawnFromPool(kRestEffectPool, true);
  if (!fx) return;
  fx->SetActive(false);
  fx->transform().SetParent(GetRoot(), false);
  fx->transform().SetLocalScale({1, 1, 1});
  fx->transform().SetLocalPosition({0, 1.5f, 0});
  ResetEffect = fx;
}

void Role::SetResetEffectState(bool active) {
  if (active) PlayAction("Rest", false);
  if (engine::GameObject* fx = ResetEffect.Get(); fx && fx->activeSelf() != active) fx->SetActive(active);
}

void Role::Disappear() {
  std::weak_ptr<const int> life = _life;
  EntityHelper::ShowSimpleEffect(EntityHelper::DisapperEffect, 1.0f, [this, life](engine::GameObject* fx) {
    if (life.expired() || !GetRoot()) return;
    fx->transform().SetPosition(GetRoot()->position() + engine::Vec3{0, 1, 0});
    fx->transform().SetLocalScale({1, 1, 1});
  });
}

void Role::StartCharged() {
  chargedStatus = ChargedStatus::CS_START;
  if (HUD) {
    HUD->SetWorkProgress(true, 0);
    HUD->SetWorkIcon("pelm_lighting_g");
  }
}

bool Role::StayCharged(float t) {
  chargedStatus = ChargedStatus::CS_ING;
  if (HUD) HUD->SetWorkProgress(true, t);
  if (t >= 1) {
    StopCharged();
    SetActiveAttach(false);
    return true;
  }
  return false;
}

void Role::StopCharged() {
  chargedStatus = ChargedStatus::CS_NONE;
  if (HUD) HUD->SetWorkProgress(false, 0);
  SetActiveAttach(true);
}

std::string Role::RandomCharacters(const std::string& characterData) {
  auto ids = Tool::GetArray<int>(characterData, '|');
  if (!ids || ids->empty()) {
    LOG_ERROR("no character looks in '{}'", characterData);
    return "";
  }
  int id = (*ids)[engine::Random::Range(0, static_cast<int>(ids->size()))];
  if (auto& unlock = CharacterWorld::Current().handbookUnlock) unlock(HandbookUnlock::UnlockImage, id);
  const TBCharacterPrefab* row = CharacterData().CharacterPrefab(id);
  if (!row) {
    LOG_ERROR("no CharacterPrefab row with id = {}", id);
    return "";
  }
  return row->Prefab;
}

void Role::Destroy() {
  for (const ItemPtr& item : _items) DestroyItem(item);
  _items.clear();
  _height = 0;
  ReleaseModel();
  if (HUD) {
    if (IHudManager* huds = CharacterWorld::Current().huds) huds->RemoveHUD(HUD, true);
    HUD = nullptr;
  }
  // Pending flights and timers of this character now find it gone.
  _life = std::make_shared<const int>(0);
}

}  // namespace game
