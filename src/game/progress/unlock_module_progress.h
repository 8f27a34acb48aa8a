#pragma once
// The scene's unlock progress record as a pad sees it.
#include "game/progress/locking_data.h"
#include "game/progress/unlock_module_links.h"

namespace game {

class LockingDataProgress : public IUnlockProgress {
 public:
  explicit LockingDataProgress(LockingData& data) : data_(data) {}
  std::optional<int> PaidInto(int id) const override { return data_.PaidInto(id); }
  bool IsBought(int id) const override { return data_.IsBought(id); }
  void AddUnlock(int id) override { data_.AddUnlock(id); }
  void AddCurrentLock(int id) override { data_.AddCurrentLock(id); }
  void RemoveCurrentLock(int id) override { data_.RemoveCurrentLock(id); }
  void RemoveCurrentLockBubble(int id) override { data_.RemoveCurrentLockBubble(id); }
  void PayStep(int id, int amount, int costType) override { data_.PayStep(id, amount, static_cast<CostType>(costType)); }
  void Save() override { data_.Save(); }

 private:
  LockingData& data_;
};

// Fills the pad's empty hooks from the profile, the progress tables and the staff and building
// levels; scene, character, sound and analytics hooks stay with the scene.
void WireUnlockProgressLinks();

}  // namespace game
