#pragma once
// After an update the unlock table may have changed: every unlocked scene's stored progress is
// rebuilt by replaying the first n valid unlock rows of that scene, n being how many unlocks the
// player had bought there. Runs once at start, before the current scene is entered.
#include <functional>

namespace game {

struct MigrationOptions {
  // Called after each migrated scene's records are written (tests use it to stop half-way).
  std::function<void(int sceneId)> afterScene;
};

// Everything it writes, the version last, lands in one transaction: a process that dies half-way
// leaves the previous state, and the next start runs the migration again.
void CheckGameVersion(const MigrationOptions& options = {});

}  // namespace game
