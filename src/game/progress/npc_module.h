#pragma once
// Hired staff and staff-type levels of the current scene (the player is staff type 1), stored as
// one JSON record under "NpcData" + scene id:
// {"stageID": int, "NpcList": [character ids], "NpcLevelDic": {staff type: level}}.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "game/data/stage_rows.h"
#include "game/frame/singleton.h"

namespace game {

struct NpcData {
  int stageID = 0;
  std::vector<int> NpcList;
  std::map<int, int> NpcLevelDic;

  engine::json::Json ToJson() const;
  static std::optional<NpcData> FromJson(const engine::json::Json& j);
};

class NpcModule : public Singleton<NpcModule> {
 public:
  static std::string StoreKey(int stageId);

  // Reads the scene's stored staff (an unreadable record is backed up and ignored), indexes the
  // scene's upgrade rows, and gives level 1 to every indexed staff type without a level.
  void Load(int stageID);
  // 0 when the type has no level in this scene.
  int GetNpcLv(int type) const;
  // Hires once; saves.
  void AddNewNpc(int id);
  // `lv` -1 raises by one; a type without a level keeps none. Saves in every case.
  void NpcLevelUpTo(int type, int lv);
  const std::vector<int>& GetNpcList() const { return hired_; }
  void RemoveAllNpc() { hired_.clear(); }
  void ResetNpcLevel();
  const TBCharacterUpgradeBase* GetNpcData(int type, int lv) const;
  void Save();
  // Saves, then forgets the index and the levels; the hired list stays until the next Load.
  void Shut();

  int StageId() const { return stageID_; }

 private:
  NpcData record_;
  int stageID_ = 0;
  std::vector<int> hired_;
  std::map<int, int> levels_;
  std::map<int, std::vector<const TBCharacterUpgradeBase*>> index_;
};

}  // namespace game
