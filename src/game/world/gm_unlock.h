#pragma once
// The developer panel's rebuild of one scene's unlock progress up to an unlock id.
#include <functional>
#include <string>

namespace game {

class LockingData;

// Staff and building levels back to 1, the bought list and the pads on offer emptied, then every
// valid unlock from the stage's first up to `id` bought again (staff rows with several ids hire
// each), its next pads offered; the main tutorial counts as finished. False, with the tip
// "请输入有效解锁点" through `showTip`, for an id that names nothing to unlock.
bool GMUnlockById(LockingData& progress, int sceneId, int id, const std::function<void(const std::string&)>& showTip);

}  // namespace game
