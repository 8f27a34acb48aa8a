#pragma once
// A landing point beside farms: a grasshopper sitting on it for 3 s withers its farms, which stay
// withered until the wave ends and heals them.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace game {

class Farm;
class GameEventBase;
class Grasshopper;
class ISceneBuilding;

class GrasshopperTargetPoint : public engine::Component {
 public:
  static constexpr float kWitherSeconds = 3;
  std::vector<int> FramsID;
  float time = 0;

  Grasshopper* grasshopper() const;
  void SetGrasshopper(Grasshopper* g);
  bool IsFree() const { return grasshopper() == nullptr; }
  bool IsIll() const { return _ill; }
  bool CanCetch() const { return _canCetch; }

  void Reset();
  void GrasshopperArrived() { _canCetch = true; }
  void GrasshopperLeave();
  void ClearGrasshopper();
  // A farm bought during a wave beside an infested point withers at once.
  void OnUnlockBuilding(ISceneBuilding* building);

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Tick(float dt);
  const std::vector<engine::Handle<Farm>>& Farms() const { return _farms; }

 private:
  void ResolveFarms();
  void OnUnlockEvent(const void* sender, const GameEventBase& e);
  engine::Handle<Grasshopper> _grasshopper;
  bool _canCetch = false;
  bool _ill = false;
  std::vector<engine::Handle<Farm>> _farms;
};

}  // namespace game
