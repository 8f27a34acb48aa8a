#pragma once
// Makes, ticks (ten times a second at most) and removes the world markers.
#include <functional>
#include <memory>
#include <vector>

#include "game/world/hud.h"
#include "game/world/life_cycle.h"

namespace game {

class HUDManager : public ILifeCycle {
 public:
  static HUDManager& Instance();

  void Init() override;
  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Shut() override;

  using Callback = std::function<void(HUD&)>;
  std::shared_ptr<HUDPlayer> CreatePlayerHUD(engine::GameObject* go, const Callback& callback = nullptr);
  std::shared_ptr<HUDNpc> CreateNpcHUD(engine::GameObject* go, const Callback& callback = nullptr);
  std::shared_ptr<HUDCapacity> CreateCapacityHUD(engine::GameObject* go, const Callback& callback = nullptr);
  std::shared_ptr<HUDWineMaking> CreateWineMakingHUD(engine::GameObject* go, const Callback& callback = nullptr);
  void AddHUD(engine::GameObject* go, const std::shared_ptr<HUD>& hud);
  void RemoveHUD(const std::shared_ptr<HUD>& hud, bool autoShut);

  // The shared world-space root "HUDRoot", made on first use and again if it is gone.
  static engine::GameObject* GetHUDRoot();

  size_t Count() const { return _hudContianers.size(); }
  const std::vector<std::shared_ptr<HUD>>& Markers() const { return _hudContianers; }

 private:
  template <class T>
  std::shared_ptr<T> Create(engine::GameObject* go, const Callback& callback);
  bool IsManaged(const HUD* hud) const;

  std::vector<std::shared_ptr<HUD>> _hudContianers;
  std::vector<std::shared_ptr<HUD>> _removes;
  float _updateInterval = 0;
};

}  // namespace game
