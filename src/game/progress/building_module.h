#pragma once
// Levels of the current scene's upgradable buildings, stored as one JSON record under
// scene id + "_BuildingData": {"stageID": int, "BuildingLevelDic": {building id: level}}.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "game/data/stage_rows.h"
#include "game/frame/singleton.h"

namespace game {

struct BuildingData {
  int stageID = 0;
  std::map<int, int> BuildingLevelDic;

  engine::json::Json ToJson() const;
  // None when a member has the wrong shape; missing members keep their defaults.
  static std::optional<BuildingData> FromJson(const engine::json::Json& j);
};

class BuildingModule : public Singleton<BuildingModule> {
 public:
  static std::string StoreKey(int stageId);

  // Reads the scene's stored levels (an unreadable record is backed up and ignored), indexes the
  // scene's upgrade rows, and gives level 1 to every indexed building without a level.
  void Load(int stageID);
  // -1 when the building has no level in this scene.
  int GetBuildingLv(int buildID) const;
  // `lv` -1 raises by one. Ignored for a building without a level; saves otherwise.
  void SetBuildLv(int buildID, int lv);
  void ResetBuildLv();
  // The building's first upgrade row of that level; null when none.
  const TBBuildUpgradeBase* GetBuildBaseData(int buildID, int lv) const;
  void Sava();
  void Shut();

  int StageId() const { return stageID_; }

 private:
  BuildingData record_;
  int stageID_ = 0;
  std::map<int, int> levels_;
  std::map<int, std::vector<const TBBuildUpgradeBase*>> index_;
};

}  // namespace game
