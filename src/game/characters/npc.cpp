/*
 * Ties a character's model, mover and state machine together over its lifetime. Once the model has
 * loaded, the mover, animator and attach point are looked up and only then is the machine
 * initialised and started. Goals wait in a queue whose front is the current one, and the virtual
 * goal methods are there for derived kinds to override. Destroy takes things down in the reverse
 * direction, machine first, then mover, then the base role.
 */
#include "game/characters/npc.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/transform.h"
#include "game/characters/character_tables.h"
#include "game/characters/mover.h"
#include "game/data/field_values.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/transform_utility.h"

namespace game {

namespace {
constexpr float kNpcStartSpeed = 2;
}

Npc::Npc(int tid) : Role(tid), _aiAgent(std::make_unique<AIAgent>()) { SetSpeed(kNpcStartSpeed); }

Npc::~Npc() {
  // A holder dropping the character without Destroy must not leave its machine running on it.
  if (_aiAgent) _aiAgent->StopAndDstroy();
}

void Npc::Init(engine::Transform* parent, engine::Transform* camera) { Role::Init(parent, camera); }

// Passes the speed to the navigation agent when a mover is already there; OnLoadCompleted and
// SwapModel do the same for a model that arrives later.
void Npc::InitData() {
  Role::InitData();
  if (Mover* mover = GetMover())
    if (engine::NavMeshAgent* nav = mover->agent.Get()) nav->SetSpeed(Speed());
}

// A model without the child "Model" ends this early, so such a character gets no mover from here
// and its machine is never started.
void Npc::OnLoadCompleted() {
  Role::OnLoadCompleted();
  engine::GameObject* model = Model();
  if (!model) return;
  engine::Transform* root = model->transform().Find("Model");
  if (!root) {
    LOG_ERROR("'{}' has no child 'Model'; the character cannot act", model->name());
    return;
  }
  _itemAttach = TransformUtility::FindChild(root, "ItemAttach");
  _animator = root->gameObject().GetComponent<engine::Animator>();
  Mover* mover = model->GetComponent<Mover>();
  // A pooled model may carry a mover from earlier use, so one is added only when missing.
  if (!mover) mover = model->AddComponent<Mover>();
  _mover = mover;
  if (engine::NavMeshAgent* nav = mover->agent.Get()) nav->SetSpeed(Speed());
  SetAnimatorSpeed();
  // Kept last because the first state may use the mover, animator or attach point as soon as it is
  // entered.
  if (_aiAgent) {
    _aiAgent->Init(Sid, this);
    _aiAgent->Start();
  }
}

void Npc::Destroy() {
  // The machine goes first so that no state can give the mover a new order after it has been
  // stopped.
  if (_aiAgent) {
    _aiAgent->StopAndDstroy();
    _aiAgent = nullptr;
  }
  if (Mover* mover = GetMover()) {
    mover->StopMove();
    mover->ResetDest();
  }
  Role::Destroy();
}

// Placement goes through the navigation agent instead of the transform. WarpPoint leaves the agent
// disabled, so this also ends any walk in progress.
void Npc::SetPosition(engine::Vec3 pos) {
  if (!Model()) return;
  if (Mover* mover = GetMover()) mover->WarpPoint(pos);
}

void Npc::SetRotation(engine::Quat rotation) {
  if (engine::Transform* root = GetRoot()) root->SetRotation(rotation);
}

void Npc::SetForward(engine::Vec3 forward) {
  if (engine::Transform* root = GetRoot()) root->SetRotation(engine::Quat::LookRotation(forward));
}

// The pose is read before ReleaseModel because the old model must not be touched afterwards. The
// machine and the goals are left alone, so the character carries on in its current state with the
// new body. When null is returned the old model has already been released.
engine::GameObject* Npc::SwapModel(const std::string& prefab) {
  engine::GameObject* old = Model();
  if (!old) return nullptr;
  engine::Vec3 pos = old->transform().localPosition();
  engine::Quat rot = old->transform().localRotation();
  engine::Transform* oldInner = old->transform().Find("Model");
  engine::Quat innerRot = oldInner ? oldInner->localRotation() : engine::Quat::Identity();
  _mover = nullptr;
  ReleaseModel();

  PrefabName = prefab;
  engine::GameObject* model = SpawnFromPool(PrefabName, true);
  if (!model) return nullptr;  // logged by the pool lookup
  _model = model;
  AttachLink(model);
  engine::Transform& t = model->transform();
  auto& world = CharacterWorld::Current().worldRoot;
  // Parented without keeping the world pose, after which the saved local values put the new model
  // where the old one stood. With no world root hook the parent is null.
  t.SetParent(world ? world() : nullptr, false);
  t.SetLocalPosition(pos);
  t.SetLocalRotation(rot);
  t.SetLocalScale({1, 1, 1});
  if (engine::Transform* inner = t.Find("Model")) {
    inner->SetLocalRotation(innerRot);
    _animator = inner->gameObject().GetComponent<engine::Animator>();
    _itemAttach = TransformUtility::FindChild(inner, "ItemAttach");
  } else {
    LOG_ERROR("'{}' has no child 'Model'; the character cannot act", model->name());
  }
  Mover* mover = model->GetComponent<Mover>();
  if (!mover) mover = model->AddComponent<Mover>();
  _mover = mover;
  if (engine::NavMeshAgent* nav = mover->agent.Get()) nav->SetSpeed(Speed());
  return model;
}

// The row is found by PrefabName, which SwapModel changes, so a call after a swap draws from the
// new model's list. Nothing changes when the row, the model or its meshes are missing.
void Npc::RandomTex() {
  const TBSkinSheet* row = CharacterData().SkinSheet(PrefabName);
  engine::GameObject* model = Model();
  if (!row || !model) return;
  std::vector<engine::MeshRenderer*> renderers = model->GetComponentsInChildren<engine::MeshRenderer>(true);
  if (renderers.empty()) return;
  std::vector<std::string_view> names = SplitListSkipEmpty(row->Texture);
  if (names.empty()) {
    LOG_ERROR("SkinSheet {} lists no textures for '{}'", row->Id, PrefabName);
    return;
  }
  std::string name(names[engine::Random::Range(0, static_cast<int>(names.size()))]);
  // The load may land after the character has gone and its pooled model serves someone else.
  engine::Handle<engine::MeshRenderer> target(renderers.front());
  std::weak_ptr<const int> life = LifeToken();
  LoadImageTool::LoadTexture(name, [target, life](const std::string& texture) {
    if (life.expired()) return;
    if (engine::MeshRenderer* r = target.Get()) r->SetTexture("_MainTex", texture);
  });
}

void Npc::PushGoal(GoalPtr goal) { Goals.push_back(std::move(goal)); }

void Npc::PopGoal() {
  if (!Goals.empty()) Goals.pop_front();
}

void Npc::AddGoalCompeleteNum() {
  if (Goal* g = CurrentGoal()) ++g->CompeleteNum;
}

// Drops the front goal and tells whether another is left: true with two queued, false with one or
// none.
bool Npc::NextGoal() {
  PopGoal();
  return !Goals.empty();
}

// The replacement does not become current while others wait: with A and B queued, replacing by C
// leaves B, then C. A null goal only drops A.
void Npc::ReplaceGoal(GoalPtr goal) {
  PopGoal();
  if (goal) PushGoal(std::move(goal));
}

}  // namespace game
