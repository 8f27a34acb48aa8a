#pragma once
// The design-table rows the progress records read: unlock, stage and upgrade rows. Start-up
// points the progress code at the loaded tables once; the rows never change afterwards.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct UnlockRow {
  int32_t Id = 0;
  std::string MapID;
  int32_t UnlockType = 0;
  std::string UnlockPrefab;
  std::string NextID;
  std::string FunctionType;
  std::string TypeValues;
};

struct StageRow {
  int32_t Id = 0;
  std::string InitialPoint;
  int32_t Reward = 0;
};

struct BuildUpgradeRow {
  int32_t Id = 0;
  int32_t CookingID = 0;
  int32_t Level = 0;
  int32_t MapID = 0;
};

struct CharacterUpgradeRow {
  int32_t Id = 0;
  int32_t Type = 0;
  int32_t Level = 0;
  int32_t MapID = 0;
};

// Unlock kinds (`UnlockType`) and the one function of an unlock row.
enum class UnlockType : int { Building = 1, NPC = 2, RoleLvUp = 3, BuildLvUp = 4 };
inline constexpr int UF_UnlockMap = 1;

struct ProgressTables {
  std::span<const UnlockRow> unlock;
  std::span<const StageRow> stage;
  std::span<const BuildUpgradeRow> buildUpgrade;
  std::span<const CharacterUpgradeRow> characterUpgrade;

  const UnlockRow* Unlock(int id) const;
  const StageRow* Stage(int id) const;
};

// The tables in use (empty until start-up sets them).
const ProgressTables& Tables();
void SetProgressTables(const ProgressTables& tables);

// The ints of a "|" list; an item that is not an int is a design-data error: logged (naming
// `what`) and skipped.
std::vector<int> IntsOfList(std::string_view text, std::string_view what);
// A text column holding an int; none (logged) when it does not.
std::optional<int> IntOfText(std::string_view text, std::string_view what);

}  // namespace game
