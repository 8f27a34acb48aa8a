#pragma once
// What the side activities and tutorial arrows read out of their rows.
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "engine/math.h"
#include "framework/data_table/data_table.h"
#include "game/data/activity_rows.h"
#include "game/data/field_values.h"
#include "game/frame/whole_number.h"

namespace game {

// --- stage show: ids run 1..count
const TBDance* DrawDanceRow(const fw::DataTable<TBDance>& table, std::mt19937& rng);
inline float TargetMarkFraction(const TBDance& row) { return row.TriggerPoint / 100.0f; }

// --- fishing game
// The rows offered by a pier of that building type, in file order.
std::vector<const TBFishing*> FishingGroup(const fw::DataTable<TBFishing>& table, int32_t pierType);
// Weights laid end to end in order; `draw` in [0, whole sum). Null when the draw falls outside.
const TBFishing* PickFish(std::span<const TBFishing* const> group, int32_t draw);
// Null when the group is empty or its weights add up to 0 (a sum below one whole always draws 0).
const TBFishing* DrawFish(const fw::DataTable<TBFishing>& table, int32_t pierType, std::mt19937& rng);

// --- grasshopper defence
const TBLocus* FindLocusRow(const fw::DataTable<TBLocus>& table, int32_t sceneId);
// Grasshoppers of one wave: min to max, max included.
std::optional<int32_t> DrawWaveSize(const TBLocus& row, std::mt19937& rng);

// --- wine making
struct WineNeed {
  int32_t itemId = 0;
  int32_t count = 0;
  bool operator==(const WineNeed&) const = default;
};
// Counts drawn from ItemMin to ItemMax (max excluded; equal bounds give that value). None when the three
// lists do not pair up or hold something that is not an int (logged).
std::optional<std::vector<WineNeed>> DrawWineOrder(const TBMakewine& row, std::mt19937& rng);
const TBMakewine* DrawWineRecipe(const fw::DataTable<TBMakewine>& table, std::mt19937& rng);
// Whole seconds; a cell past the int range saturates.
inline int32_t WineTimeLimit(const TBMakewine& row) { return SaturatingInt(row.Cdtime); }

// --- menu board
std::vector<const TBPriceTag*> PriceTagsOfScene(const fw::DataTable<TBPriceTag>& table, int32_t sceneId);
std::vector<int32_t> RequiredBuildings(const TBPriceTag& row);
std::vector<int32_t> PriceItemIds(const TBPriceTag& row);  // empty items skipped

// --- tutorial points
std::optional<engine::Vec3> SteerPoint(const TBSteer& row);
// The row at a 0-based position in file order.
std::optional<engine::Vec3> SteerPointAt(const fw::DataTable<TBSteer>& table, size_t position);
// Main tutorial steps 0-5, 8 and 9 take rows 0-5, 7 and 8; other steps have no point.
std::optional<size_t> MainTutorialSteerPosition(int32_t step);

}  // namespace game
