#pragma once
// What the game reads out of scene, unlock, level and special-play rows.
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "framework/data_table/data_table.h"
#include "game/data/stage_rows.h"

namespace game {

enum class UnlockKind : int32_t { Building = 1, Staff = 2, CharacterLevel = 3, BuildingLevel = 4 };
enum class UnlockFuncCode : int32_t { OpenScene = 1 };

// --- scenes
std::optional<int32_t> InitialPointId(const TBStageBase& stage);
std::vector<int32_t> SpecialPlayIds(const TBStageBase& stage);
std::vector<std::string_view> ThiefSpawnPoints(const TBStageBase& stage);
// Weights in tenths; `draw` is 0 to 9. The first point whose running sum exceeds the draw, else the first.
size_t PickThiefPointIndex(std::span<const int32_t> weights, int32_t draw);
// The name of the spawn point drawn; none when the row names no point.
std::optional<std::string_view> DrawThiefPoint(const TBStageBase& stage, std::mt19937& rng);

// --- unlock rows
std::optional<int32_t> UnlockMapId(const TBUnlockBase& row);
std::optional<engine::Vec3> UnlockPosition(const TBUnlockBase& row);
// A row whose target is empty or "0" unlocks nothing and is not counted.
bool IsValidUnlock(const TBUnlockBase& row);
std::vector<int32_t> UnlockTargets(const TBUnlockBase& row);  // building ids, staff ids, or one kind / building
std::vector<int32_t> NextUnlockIds(const TBUnlockBase& row);
struct UnlockFunction {
  int32_t code = 0;
  int32_t value = 0;
};
// FunctionType and TypeValues paired by position; an item without a partner or that is not an int is dropped.
std::vector<UnlockFunction> UnlockFunctions(const TBUnlockBase& row);
std::vector<int32_t> ScenesOpenedBy(const TBUnlockBase& row);
std::vector<int32_t> GuestKinds(const TBUnlockBase& row);
std::vector<int32_t> ArchiveIds(const TBUnlockBase& row);
// The valid rows of a scene, in file order.
std::vector<const TBUnlockBase*> ValidUnlocksOfScene(const fw::DataTable<TBUnlockBase>& table, int32_t sceneId);

// The row of the last bought id; null when nothing is bought or the id has no row.
const TBUnlockBase* LatestUnlockRow(const fw::DataTable<TBUnlockBase>& table, std::span<const int32_t> boughtIds);
enum class UnlockPrice { Salmon, Beer, Tip, Sunbath, CustomerTips, BigEater };
// The price text of the latest row as an int; none without a row or when the text is not an int.
std::optional<int32_t> LatestPrice(const TBUnlockBase* latest, UnlockPrice which);
// Sunbathing pays from 100 until the scene has a bought row.
int32_t SunbathBasePay(const TBUnlockBase* latest);
// Each bill picked up from the ground: BigEater / (2 x dishes of a big eater); 0 when either is unusable.
int32_t GroundBillValue(const TBUnlockBase* latest, int32_t bigEaterDishes);
// The largest GuestNum among the bought rows (0 when none).
int32_t CustomerLimit(const fw::DataTable<TBUnlockBase>& table, std::span<const int32_t> boughtIds);
// A non-empty GuestID replaces the customer kinds; an empty one keeps them.
void ApplyGuestKinds(std::vector<int32_t>& kinds, const TBUnlockBase& row);

// --- levels
const TBBuildUpgradeBase* FindBuildLevelRow(const fw::DataTable<TBBuildUpgradeBase>& table, int32_t sceneId,
                                            int32_t buildingId, int32_t level);
const TBCharacterUpgradeBase* FindCharacterLevelRow(const fw::DataTable<TBCharacterUpgradeBase>& table,
                                                    int32_t sceneId, int32_t type, int32_t level);
// Art names of a level-up effect: none, one or two.
std::vector<std::string_view> EffectNames(std::string_view effects);

}  // namespace game
