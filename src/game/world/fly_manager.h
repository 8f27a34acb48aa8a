#pragma once
// Runs every item flight of the scene along a raised arc and calls each landing back once.
#include <map>
#include <memory>
#include <vector>

#include "game/world/fly_params.h"
#include "game/world/life_cycle.h"

namespace game {

class FlyManager : public ILifeCycle {
 public:
  static FlyManager& Instance();

  // A reset record from the pool, to fill and hand to AddFlyParam.
  static std::unique_ptr<FlyParams> GetFlyParams();
  // Starts the flight at the next tick; a flight of the same item still in the table is dropped
  // without its callbacks. Returns the flight id.
  int AddFlyParam(std::unique_ptr<FlyParams> param, const Item* item);
  // The last flight of `item` in the table; `param` is left as it is when there is none.
  void FindFlyParam(const Item* item, FlyParams*& param) const;
  void FlyTick(FlyParams& param, bool focusSuccess);
  // Drops a flight that has not landed, without its callbacks; the object stays where it is.
  void CancelFly(int id);

  void Init() override {}
  void Update(float elapseSeconds, float realElapseSeconds) override;
  // Lands every flight at once (scene exit).
  void Shut() override;

  size_t FlightCount() const { return _flyContainers.size(); }

 private:
  static std::vector<std::unique_ptr<FlyParams>>& Pool();
  static void Release(std::unique_ptr<FlyParams> p);
  void RemoveLanded();

  std::map<int, std::unique_ptr<FlyParams>> _flyContainers;
  std::vector<int> _delFlyContainers;
  int _ids = 0;
};

}  // namespace game
