/*
 * Turns the text columns of stage and unlock rows into numbers, lists and points, and answers
 * questions that span several rows. The single-row readers parse the text anew on each call and
 * cache nothing. Questions about progress take the ids bought so far: LatestUnlockRow picks a row
 * from them, and the price functions work on that row, accepting null for no purchase. The only
 * changing state is what the caller passes in, namely the random engine and the list of customer
 * kinds.
 */
#include "game/data/stage_readers.h"

#include <algorithm>

#include "game/data/field_values.h"
#include "game/data/random_draw.h"

namespace game {

std::optional<int32_t> InitialPointId(const TBStageBase& stage) { return ParseIntText(stage.InitialPoint); }

std::vector<int32_t> SpecialPlayIds(const TBStageBase& stage) { return IntListOrEmpty(stage.SpecialPlay); }

std::vector<std::string_view> ThiefSpawnPoints(const TBStageBase& stage) {
  return SplitListSkipEmpty(stage.ThiefFlushed);
}

// With weights 3, 5, 2 the running sums are 3, 8 and 10, so draws 0 to 2 give index 0, 3 to 7 give
// 1, and 8 or 9 give 2. The comparison has to be strict, or draw 3 would still land on index 0.
// With weights 3 and 5 only, draw 9 exceeds both sums and falls back to index 0.
size_t PickThiefPointIndex(std::span<const int32_t> weights, int32_t draw) {
  int32_t sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum > draw) return i;
  }
  return 0;
}

std::optional<std::string_view> DrawThiefPoint(const TBStageBase& stage, std::mt19937& rng) {
  std::vector<std::string_view> points = ThiefSpawnPoints(stage);
  // Returns before the engine is touched, so a stage without points does not advance the random
  // sequence.
  if (points.empty()) return std::nullopt;
  std::vector<int32_t> weights = IntListOrEmpty(stage.ThiefProbability);
  size_t index = PickThiefPointIndex(weights, DrawInt(rng, 0, 10));
  // Points and weights come from separate columns and may differ in number. With two points and
  // weights 2, 3, 5, draw 7 picks index 2, which has no point, so the first is used.
  return points[index < points.size() ? index : 0];
}

std::optional<int32_t> UnlockMapId(const TBUnlockBase& row) { return ParseIntText(row.MapID); }

std::optional<engine::Vec3> UnlockPosition(const TBUnlockBase& row) { return ParsePoint(row.Position); }

bool IsValidUnlock(const TBUnlockBase& row) { return !row.UnlockPrefab.empty() && row.UnlockPrefab != "0"; }

std::vector<int32_t> UnlockTargets(const TBUnlockBase& row) { return IntListOrEmpty(row.UnlockPrefab); }

std::vector<int32_t> NextUnlockIds(const TBUnlockBase& row) { return IntListOrEmpty(row.NextID); }

std::vector<UnlockFunction> UnlockFunctions(const TBUnlockBase& row) {
  std::vector<UnlockFunction> out;
  if (row.FunctionType.empty()) return out;
  std::vector<std::string_view> codes = SplitList(row.FunctionType);
  std::vector<std::string_view> values = SplitList(row.TypeValues);
  // Stops at the shorter list. A pair dropped for bad text does not shift the later ones, since
  // both lists are read at the same i.
  for (size_t i = 0; i < codes.size() && i < values.size(); ++i) {
    auto code = ParseIntText(codes[i]);
    auto value = ParseIntText(values[i]);
    if (code && value) out.push_back({*code, *value});
  }
  return out;
}

std::vector<int32_t> ScenesOpenedBy(const TBUnlockBase& row) {
  std::vector<int32_t> scenes;
  // Function pairs (1, 4), (2, 7) and (1, 5) give scenes 4 and 5, since OpenScene is code 1.
  for (const UnlockFunction& f : UnlockFunctions(row))
    if (f.code == static_cast<int32_t>(UnlockFuncCode::OpenScene)) scenes.push_back(f.value);
  return scenes;
}

std::vector<int32_t> GuestKinds(const TBUnlockBase& row) { return IntListOrEmpty(row.GuestID); }

std::vector<int32_t> ArchiveIds(const TBUnlockBase& row) { return IntListOrEmpty(row.Archives); }

std::vector<const TBUnlockBase*> ValidUnlocksOfScene(const fw::DataTable<TBUnlockBase>& table, int32_t sceneId) {
  // Comparing an empty optional with a number is false, so a row whose MapID is not an int belongs
  // to no scene.
  return table.GetRows([sceneId](const TBUnlockBase& row) { return UnlockMapId(row) == sceneId && IsValidUnlock(row); });
}

const TBUnlockBase* LatestUnlockRow(const fw::DataTable<TBUnlockBase>& table, std::span<const int32_t> boughtIds) {
  // Goes by position, not by the largest id, so the caller has to keep the bought ids in order of
  // purchase.
  return boughtIds.empty() ? nullptr : table.GetRow(boughtIds.back());
}

std::optional<int32_t> LatestPrice(const TBUnlockBase* latest, UnlockPrice which) {
  if (!latest) return std::nullopt;
  switch (which) {
    case UnlockPrice::Salmon: return ParseIntText(latest->SalmonPrice);
    case UnlockPrice::Beer: return ParseIntText(latest->BeerPrice);
    case UnlockPrice::Tip: return ParseIntText(latest->TipPrice);
    case UnlockPrice::Sunbath: return ParseIntText(latest->SunbathPrice);
    case UnlockPrice::CustomerTips: return ParseIntText(latest->CustomerTips);
    case UnlockPrice::BigEater: return ParseIntText(latest->BigEater);
  }
  // Reached only when the value matches no enumerator, since the cases above all return.
  return std::nullopt;
}

int32_t SunbathBasePay(const TBUnlockBase* latest) {
  if (!latest) return 100;
  // The base of 100 also applies when there is a row but its SunbathPrice is not an int.
  return LatestPrice(latest, UnlockPrice::Sunbath).value_or(100);
}

int32_t GroundBillValue(const TBUnlockBase* latest, int32_t bigEaterDishes) {
  std::optional<int32_t> pay = LatestPrice(latest, UnlockPrice::BigEater);
  // Refusing a dish count of zero or less here also keeps the division below from dividing by
  // zero.
  if (!pay || bigEaterDishes <= 0) return 0;
  // Whole-number division drops the remainder: a BigEater of 100 with 3 dishes gives 100 / 6 = 16
  // per bill.
  return *pay / (2 * bigEaterDishes);
}

int32_t CustomerLimit(const fw::DataTable<TBUnlockBase>& table, std::span<const int32_t> boughtIds) {
  int32_t limit = 0;
  // Takes the maximum, not the sum: GuestNum 4, 9 and 6 give 9 in whatever order they were bought.
  // Ids without a row are skipped.
  for (int32_t id : boughtIds)
    if (const TBUnlockBase* row = table.GetRow(id)) limit = std::max(limit, row->GuestNum);
  return limit;
}

void ApplyGuestKinds(std::vector<int32_t>& kinds, const TBUnlockBase& row) {
  if (!row.GuestID.empty()) kinds = GuestKinds(row);
}

const TBBuildUpgradeBase* FindBuildLevelRow(const fw::DataTable<TBBuildUpgradeBase>& table, int32_t sceneId,
                                            int32_t buildingId, int32_t level) {
  // Level rows keep MapID as an int, so it is compared directly, without the text parsing that
  // unlock rows need.
  return table.FindRow([&](const TBBuildUpgradeBase& r) {
    return r.MapID == sceneId && r.CookingID == buildingId && r.Level == level;
  });
}

const TBCharacterUpgradeBase* FindCharacterLevelRow(const fw::DataTable<TBCharacterUpgradeBase>& table,
                                                    int32_t sceneId, int32_t type, int32_t level) {
  return table.FindRow([&](const TBCharacterUpgradeBase& r) {
    return r.MapID == sceneId && r.Type == type && r.Level == level;
  });
}

std::vector<std::string_view> EffectNames(std::string_view effects) { return SplitListSkipEmpty(effects); }

}  // namespace game
