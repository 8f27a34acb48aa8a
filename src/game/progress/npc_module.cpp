/*
 * Holds the current scene's hired staff and staff-type levels and writes them to a stored record.
 * Load has to run first: it sets the scene whose key Save writes to and indexes the upgrade rows
 * that GetNpcData searches. The working data is in hired_ and levels_, which Save copies into
 * record_ before writing. Hiring and levelling save at once, while RemoveAllNpc and ResetNpcLevel
 * change memory only.
 */
#include "game/progress/npc_module.h"

#include <algorithm>

#include "engine/log.h"
#include "game/progress/global.h"
#include "game/progress/progress_tables.h"

namespace game {

namespace json = engine::json;

json::Json NpcData::ToJson() const {
  json::Json j = json::Json::object();
  json::WriteMember(j, "stageID", stageID);
  json::WriteMember(j, "NpcList", NpcList);
  json::WriteMember(j, "NpcLevelDic", NpcLevelDic);
  return j;
}

std::optional<NpcData> NpcData::FromJson(const json::Json& j) {
  if (!j.is_object()) return std::nullopt;
  NpcData d;
  if (j.contains("stageID") && !json::ReadMember(j, "stageID", d.stageID)) return std::nullopt;
  if (j.contains("NpcList") && !json::ReadMember(j, "NpcList", d.NpcList)) return std::nullopt;
  if (j.contains("NpcLevelDic") && !json::ReadMember(j, "NpcLevelDic", d.NpcLevelDic)) return std::nullopt;
  return d;
}

std::string NpcModule::StoreKey(int stageId) { return "NpcData" + std::to_string(stageId); }

void NpcModule::Load(int stageID) {
  stageID_ = stageID;
  std::optional<NpcData> stored = Global::Instance().LoadRecord<NpcData>(StoreKey(stageID));
  hired_.clear();
  levels_.clear();
  if (stored) {
    // A hand-edited or old record may list someone twice; the spawner must place each once.
    for (int id : stored->NpcList)
      if (std::find(hired_.begin(), hired_.end(), id) == hired_.end()) hired_.push_back(id);
    levels_ = stored->NpcLevelDic;
  }
  // The index holds pointers to design-table rows, not copies, so those rows must stay in place
  // while it is in use.
  index_.clear();
  for (const TBCharacterUpgradeBase& row : Tables().CharacterUpgradeRows())
    if (row.MapID == stageID) index_[row.Type].push_back(&row);
  // try_emplace leaves stored levels alone: with type 2 stored at level 5 and type 3 not stored,
  // they end up at 5 and 1.
  for (const auto& [type, rows] : index_) levels_.try_emplace(type, 1);
}

int NpcModule::GetNpcLv(int type) const {
  auto it = levels_.find(type);
  return it == levels_.end() ? 0 : it->second;
}

void NpcModule::AddNewNpc(int id) {
  if (std::find(hired_.begin(), hired_.end(), id) != hired_.end()) return;
  hired_.push_back(id);
  Save();
}

void NpcModule::NpcLevelUpTo(int type, int lv) {
  // At level 3, an lv of -1 gives 4 and an lv of 7 gives 7.
  if (auto it = levels_.find(type); it != levels_.end()) it->second = lv == -1 ? it->second + 1 : lv;
  Save();
}

void NpcModule::ResetNpcLevel() {
  for (auto& [type, level] : levels_) level = 1;
}

const TBCharacterUpgradeBase* NpcModule::GetNpcData(int type, int lv) const {
  auto it = index_.find(type);
  if (it == index_.end()) return nullptr;
  for (const TBCharacterUpgradeBase* row : it->second)
    if (row->Level == lv) return row;
  return nullptr;
}

void NpcModule::Save() {
  record_.stageID = stageID_;
  record_.NpcList = hired_;
  record_.NpcLevelDic = levels_;
  Global::Instance().SetStringCache(StoreKey(stageID_), json::Dump(record_.ToJson()));
}

void NpcModule::Shut() {
  // Has to come before the clears, or an empty level map would be stored.
  Save();
  index_.clear();
  levels_.clear();
}

}  // namespace game
