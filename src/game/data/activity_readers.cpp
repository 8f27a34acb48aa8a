/*
 * Turns rows of the side-activity tables into random draws, filtered lists and points. Cells that
 * hold lists or ranges are parsed on each call through the field_values helpers, and the draws go
 * through DrawInt, which leaves out its upper bound, with the caller's generator. Rows are
 * returned as pointers, not copies.
 */
#include "game/data/activity_readers.h"

#include "engine/log.h"
#include "game/data/random_draw.h"

namespace game {

// Draws an id, not a position, so the ids must run from 1 without gaps. With 8 rows the bounds are
// 1 and 9, giving 1 to 8.
const TBDance* DrawDanceRow(const fw::DataTable<TBDance>& table, std::mt19937& rng) {
  if (table.Count() == 0) return nullptr;
  return table.GetRow(DrawInt(rng, 1, static_cast<int32_t>(table.Count()) + 1));
}

std::vector<const TBFishing*> FishingGroup(const fw::DataTable<TBFishing>& table, int32_t pierType) {
  return table.GetRows([pierType](const TBFishing& r) { return r.OutputsGrouped == pierType; });
}

// Weights 10, 30 and 60 end at 10, 40 and 100: draw 9 picks the first fish, 10 the second, 40 the
// third, and 100 gives null.
const TBFishing* PickFish(std::span<const TBFishing* const> group, int32_t draw) {
  float end = 0;
  for (const TBFishing* fish : group) {
    end += fish->Weight;
    if (static_cast<float>(draw) < end) return fish;
  }
  return nullptr;
}

const TBFishing* DrawFish(const fw::DataTable<TBFishing>& table, int32_t pierType, std::mt19937& rng) {
  std::vector<const TBFishing*> group = FishingGroup(table, pierType);
  float sum = 0;
  for (const TBFishing* fish : group) sum += fish->Weight;
  // Written as a negation so that a NaN sum is turned away too.
  if (!(sum > 0)) return nullptr;
  // The cast drops the fraction: a sum of 12.7 draws from 0 to 11.
  return PickFish(group, DrawInt(rng, 0, static_cast<int32_t>(sum)));
}

const TBLocus* FindLocusRow(const fw::DataTable<TBLocus>& table, int32_t sceneId) {
  return table.FindRow([sceneId](const TBLocus& r) { return r.Strage == sceneId; });
}

std::optional<int32_t> DrawWaveSize(const TBLocus& row, std::mt19937& rng) {
  std::optional<IntRange> range = ParseRange(row.Refresh);
  if (!range) return std::nullopt;
  // The added 1 makes max reachable: "3|5" draws 3, 4 or 5.
  return DrawInt(rng, range->min, range->max + 1);
}

std::optional<std::vector<WineNeed>> DrawWineOrder(const TBMakewine& row, std::mt19937& rng) {
  auto items = ParseIntList(row.Item), mins = ParseIntList(row.ItemMin), maxs = ParseIntList(row.ItemMax);
  // Sizes are compared after empty items were dropped, and the loop below relies on them being
  // equal.
  if (!items || !mins || !maxs || items->size() != mins->size() || items->size() != maxs->size()) {
    LOG_ERROR("Makewine row {}: Item, ItemMin and ItemMax do not pair up", row.Id);
    return std::nullopt;
  }
  std::vector<WineNeed> needs;
  for (size_t i = 0; i < items->size(); ++i) needs.push_back({(*items)[i], DrawInt(rng, (*mins)[i], (*maxs)[i])});
  return needs;
}

const TBMakewine* DrawWineRecipe(const fw::DataTable<TBMakewine>& table, std::mt19937& rng) {
  std::span<const TBMakewine> rows = table.GetAllRows();
  if (rows.empty()) return nullptr;
  // Picks by position, so gaps in the ids do not matter here.
  return &rows[DrawInt(rng, 0, static_cast<int32_t>(rows.size()))];
}

std::vector<const TBPriceTag*> PriceTagsOfScene(const fw::DataTable<TBPriceTag>& table, int32_t sceneId) {
  return table.GetRows([sceneId](const TBPriceTag& r) { return r.Scene == sceneId; });
}

std::vector<int32_t> RequiredBuildings(const TBPriceTag& row) { return IntListOrEmpty(row.Bulid); }

std::vector<int32_t> PriceItemIds(const TBPriceTag& row) { return IntListOrEmpty(row.Price); }

std::optional<engine::Vec3> SteerPoint(const TBSteer& row) { return ParsePoint(row.Coordinate); }

std::optional<engine::Vec3> SteerPointAt(const fw::DataTable<TBSteer>& table, size_t position) {
  std::span<const TBSteer> rows = table.GetAllRows();
  if (position >= rows.size()) return std::nullopt;
  return SteerPoint(rows[position]);
}

// The result is a position for SteerPointAt, not a row id.
std::optional<size_t> MainTutorialSteerPosition(int32_t step) {
  if (step >= 0 && step <= 5) return static_cast<size_t>(step);
  if (step == 8) return 7;
  if (step == 9) return 8;
  return std::nullopt;
}

}  // namespace game
