#pragma once
// Named pools of scene objects made from templates. SPool keeps the idle copies of one template
// (oldest first, at most maxSize); SimplePool is the one registry of pools by name.
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "game/frame/singleton.h"

namespace game {

class SPool {
 public:
  // Makes initSize copies ahead under `parent`.
  SPool(std::string poolName, std::shared_ptr<const engine::GameObject> templ, int initSize, int maxSize,
        engine::Transform* parent);
  SPool(const SPool&) = delete;
  SPool& operator=(const SPool&) = delete;

  const std::string& PoolName() const { return poolName_; }
  int MaxSize() const { return maxSize_; }
  size_t IdleCount() const;
  // The template every copy is made from (its shared materials are those of every copy).
  const engine::GameObject* Template() const { return template_.get(); }

  // The oldest idle copy (it stays where it hangs), or a new copy under the root; made active or
  // inactive as asked. The caller places and parents it.
  engine::GameObject* Spawn(bool active);
  // Back to the idle list under the root; destroyed when the pool already holds maxSize idle.
  // Null and objects already idle are ignored.
  void Recycle(engine::GameObject* go);
  // Destroys the idle copies; objects on loan are not touched.
  void Destroy();

 private:
  engine::GameObject* MakeCopy();
  void Prune() const;

  std::string poolName_;
  std::shared_ptr<const engine::GameObject> template_;
  int maxSize_;
  engine::Handle<engine::Transform> root_;
  mutable std::deque<engine::Handle<engine::GameObject>> idle_;
};

// The boot scene's inactive "Pool", under which idle pooled copies hang (null before it loads).
engine::Transform* FindPoolRoot();

class SimplePool : public Singleton<SimplePool> {
 public:
  // A registered name keeps its first pool.
  void CreatePool(const std::string& poolName, std::shared_ptr<const engine::GameObject> templ, int initSize,
                  int maxSize, engine::Transform* parent);
  SPool* GetPool(const std::string& poolName) const;
  void DestroyPool(const std::string& poolName);
  void DestroyPool(SPool* pool);
  void DestroyAllPools();
  size_t PoolCount() const { return pools_.size(); }

 private:
  std::map<std::string, std::unique_ptr<SPool>> pools_;
};

}  // namespace game
