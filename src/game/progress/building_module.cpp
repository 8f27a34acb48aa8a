/*
 * Holds the building levels of one stage and stores them as a JSON record under a key made from
 * the stage's number. Load must come first, as the other methods work on the levels and table rows
 * it gathered. SetBuildLv and Shut write the record back; ResetBuildLv changes memory alone.
 */
#include "game/progress/building_module.h"

#include "engine/log.h"
#include "game/progress/global.h"
#include "game/progress/progress_tables.h"

namespace game {

namespace json = engine::json;

json::Json BuildingData::ToJson() const {
  json::Json j = json::Json::object();
  json::WriteMember(j, "stageID", stageID);
  json::WriteMember(j, "BuildingLevelDic", BuildingLevelDic);
  return j;
}

std::optional<BuildingData> BuildingData::FromJson(const json::Json& j) {
  if (!j.is_object()) return std::nullopt;
  BuildingData d;
  // A missing member keeps its default, but an unreadable one refuses the whole record.
  if (j.contains("stageID") && !json::ReadMember(j, "stageID", d.stageID)) return std::nullopt;
  if (j.contains("BuildingLevelDic") && !json::ReadMember(j, "BuildingLevelDic", d.BuildingLevelDic))
    return std::nullopt;
  return d;
}

std::string BuildingModule::StoreKey(int stageId) { return std::to_string(stageId) + "_BuildingData"; }

void BuildingModule::Load(int stageID) {
  stageID_ = stageID;
  std::optional<BuildingData> stored = Global::Instance().LoadRecord<BuildingData>(StoreKey(stageID));
  levels_ = stored ? stored->BuildingLevelDic : std::map<int, int>{};
  index_.clear();
  // The index points at the table's own rows, so they must stay in place while it is used.
  for (const TBBuildUpgradeBase& row : Tables().BuildUpgradeRows())
    if (row.MapID == stageID) index_[row.CookingID].push_back(&row);
  // Buildings without a stored level start at 1; try_emplace leaves stored levels alone.
  for (const auto& [building, rows] : index_) levels_.try_emplace(building, 1);
}

int BuildingModule::GetBuildingLv(int buildID) const {
  auto it = levels_.find(buildID);
  return it == levels_.end() ? -1 : it->second;
}

void BuildingModule::SetBuildLv(int buildID, int lv) {
  auto it = levels_.find(buildID);
  if (it == levels_.end()) return;
  // -1 asks for one level up, so 3 becomes 4; other values are set as given.
  it->second = lv == -1 ? it->second + 1 : lv;
  Sava();
}

void BuildingModule::ResetBuildLv() {
  for (auto& [building, level] : levels_) level = 1;
}

const TBBuildUpgradeBase* BuildingModule::GetBuildBaseData(int buildID, int lv) const {
  auto it = index_.find(buildID);
  if (it == index_.end()) return nullptr;
  for (const TBBuildUpgradeBase* row : it->second)
    if (row->Level == lv) return row;
  return nullptr;
}

void BuildingModule::Sava() {
  record_.stageID = stageID_;
  record_.BuildingLevelDic = levels_;
  Global::Instance().SetStringCache(StoreKey(stageID_), json::Dump(record_.ToJson()));
}

void BuildingModule::Shut() {
  // Must precede the clearing, or an empty record would replace the levels.
  Sava();
  index_.clear();
  levels_.clear();
}

}  // namespace game
