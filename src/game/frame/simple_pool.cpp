/*
 * Hands out copies of a template and takes them back for reuse instead of cloning each time. Spawn
 * pops the front of the idle deque and Recycle appends to its back, so copies are reused in the
 * order they came back; a copy on loan is not tracked. Idle entries are handles that turn empty
 * when their object is destroyed elsewhere, so counting, spawning and recycling prune first.
 * SimplePool owns the pools, so a pointer from GetPool is dead once that pool is destroyed.
 */
#include "game/frame/simple_pool.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"

namespace game {

// Find cannot see an inactive object, so the loaded scenes' roots are searched by name.
engine::Transform* FindPoolRoot() {
  for (const auto& scene : engine::Engine::Current().scenes())
    for (const auto& root : scene->roots)
      if (root && root->IsAlive() && root->name() == "Pool") return &root->transform();
  return nullptr;
}

SPool::SPool(std::string poolName, std::shared_ptr<const engine::GameObject> templ, int initSize, int maxSize,
             engine::Transform* parent)
    : poolName_(std::move(poolName)), template_(std::move(templ)), maxSize_(maxSize), root_(parent) {
  for (int i = 0; i < initSize; ++i)
    if (engine::GameObject* copy = MakeCopy()) idle_.push_back(copy);
}

// Idle copies destroyed by someone else simply drop out of the list.
void SPool::Prune() const {
  idle_.erase(std::remove_if(idle_.begin(), idle_.end(), [](auto& h) { return !h; }), idle_.end());
}

size_t SPool::IdleCount() const {
  Prune();
  return idle_.size();
}

engine::GameObject* SPool::MakeCopy() {
  if (!template_) {
    LOG_ERROR("pool '{}' has no template", poolName_);
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(*template_, root_.Get());
  copy->SetName(template_->name());
  copy->transform().SetLocalPosition(engine::Vec3{});
  copy->transform().SetLocalRotation(engine::Quat{});
  return copy;
}

engine::GameObject* SPool::Spawn(bool active) {
  Prune();
  engine::GameObject* go = nullptr;
  if (idle_.empty()) {
    go = MakeCopy();
  } else {
    go = idle_.front().Get();
    idle_.pop_front();
  }
  // Recycle does not touch the active flag, so it is set here for reused and new copies alike.
  if (go) go->SetActive(active);
  return go;
}

void SPool::Recycle(engine::GameObject* go) {
  if (!go || go->IsDestroyed()) return;
  Prune();
  // Without this check a second Recycle would queue the object twice and Spawn would lend it to
  // two callers.
  if (std::any_of(idle_.begin(), idle_.end(), [&](auto& h) { return h.Get() == go; })) return;
  if (static_cast<int>(idle_.size()) >= maxSize_) {
    engine::Destroy(go);
    return;
  }
  go->transform().SetParent(root_.Get(), true);
  go->transform().SetLocalPosition(engine::Vec3{});
  go->transform().SetLocalRotation(engine::Quat{});
  idle_.push_back(go);
}

void SPool::Destroy() {
  for (auto& h : idle_)
    if (h) engine::Destroy(h.Get());
  idle_.clear();
}

void SimplePool::CreatePool(const std::string& poolName, std::shared_ptr<const engine::GameObject> templ,
                            int initSize, int maxSize, engine::Transform* parent) {
  if (pools_.count(poolName)) return;
  pools_[poolName] = std::make_unique<SPool>(poolName, std::move(templ), initSize, maxSize, parent);
}

SPool* SimplePool::GetPool(const std::string& poolName) const {
  auto it = pools_.find(poolName);
  return it == pools_.end() ? nullptr : it->second.get();
}

void SimplePool::DestroyPool(const std::string& poolName) {
  auto it = pools_.find(poolName);
  if (it == pools_.end()) return;
  // SPool has no destructor that destroys scene objects, so its idle copies must go before the
  // entry is erased.
  it->second->Destroy();
  pools_.erase(it);
}

void SimplePool::DestroyPool(SPool* pool) {
  if (!pool) return;
  auto it = pools_.find(pool->PoolName());
  pool->Destroy();
  // The entry goes only if it holds this very pool; another pool registered under the same name
  // stays.
  if (it != pools_.end() && it->second.get() == pool) pools_.erase(it);
}

void SimplePool::DestroyAllPools() {
  for (auto& [name, pool] : pools_) pool->Destroy();
  pools_.clear();
}

}  // namespace game
