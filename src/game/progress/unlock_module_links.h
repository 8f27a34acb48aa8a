#pragma once
// What an unlock pad reaches outside itself: the scene's unlock progress, the profile, the scene,
// the staff and building levels, sounds, haptics and analytics. The profile and the scene adapt to
// these; a hook left empty logs "not built" and does nothing (a pad never unlocks without them).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace engine {
class Image;
class SettingsStore;
}

namespace game {

struct TBUnlockBase;
struct TBCharacterUpgradeBase;
struct TBBuildUpgradeBase;

// The scene's unlock progress record, as a pad sees it.
class IUnlockProgress {
 public:
  virtual ~IUnlockProgress() = default;
  // Cash paid into a pad on offer; none when it is not on offer.
  virtual std::optional<int> PaidInto(int id) const = 0;
  virtual bool IsBought(int id) const = 0;
  virtual void AddUnlock(int id) = 0;
  virtual void AddCurrentLock(int id) = 0;  // on offer with 0 paid
  virtual void RemoveCurrentLock(int id) = 0;
  virtual void RemoveCurrentLockBubble(int id) = 0;
  // The cash leaves the profile and the pad's paid amount is stored in one commit.
  virtual void PayStep(int id, int amount, int costType) = 0;
  virtual void Save() = 0;
};

// One analytics event of a pad: its name and its numbers in the event's order.
struct UnlockAnalytics {
  std::string name;
  std::vector<std::int64_t> values;
};

// Sets a hook only where nothing has been wired yet (tests and the scene wire their own first).
template <class F, class G>
void SetIfEmpty(F& hook, G&& fn) {
  if (!hook) hook = std::forward<G>(fn);
}

struct UnlockLinks {
  std::function<const TBUnlockBase*(int id)> unlockRow;
  std::function<std::int64_t()> cash;
  std::function<void(bool)> setInTrade;
  std::function<bool()> isCapturing;
  std::function<void(int id)> showLockPoint;  // the scene places the pad of a row on offer
  std::function<int()> sceneId;
  std::function<int()> sceneTime;
  std::function<int(int audioId, bool loop)> playSound;  // group "Scene"; serial id
  std::function<void(int serial)> stopSound;
  std::function<void()> rigidHaptic;
  std::function<void(int eventId, std::vector<int> params)> fire;
  std::function<void(const UnlockAnalytics&)> analytics;
  std::function<std::string(int wordsId)> wordsText;  // in the current language
  std::function<void(engine::Image& image, const std::string& path)> loadIcon;  // at its native size
  std::function<std::optional<engine::Quat>()> cameraRotation;  // the main camera's; none without one
  std::function<void(int sceneId)> addUnlockedScene;
  std::function<bool()> hasSceneGate;
  std::function<void()> openSceneGate;  // switch the gate on and tour the camera to it
  // Staff and buildings.
  std::function<void(int characterId)> addNewNpc;
  std::function<int(int staffType)> npcLevel;
  std::function<const TBCharacterUpgradeBase*(int staffType, int level)> npcData;
  std::function<void(int staffType)> npcLevelUp;  // one level, saved; the spawner reloads its staff
  // Live characters of a staff type, first first; the player is type 1.
  std::function<int(int staffType)> npcCount;
  std::function<void(int staffType, int index)> showLevelUpEffect;  // index -1: the player
  std::function<void(int staffType, int index, std::function<void()> atEnd)> tourToNpc;
  std::function<int(int buildingId)> buildingLevel;
  std::function<const TBBuildUpgradeBase*(int buildingId, int level)> buildData;
  std::function<void(int buildingId)> buildLevelUp;  // one level, saved
  std::function<void(int buildingId, std::function<void()> atEnd)> tourToBuilding;
  std::function<void(int buildingId)> refreshBuildData;
  engine::SettingsStore* store = nullptr;  // unset: the application's

  static UnlockLinks& Current();
};

}  // namespace game
