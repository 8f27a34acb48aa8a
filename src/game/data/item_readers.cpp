/*
 * Reads lists, points and random picks out of item, character, customer and skin rows. Cells are
 * parsed anew on each call by the field_values helpers, and the name draws share DrawName, while
 * the random source comes from the caller.
 */
#include "game/data/item_readers.h"

#include "game/data/random_draw.h"

namespace game {

namespace {

// The result points into the row's own text, so it must not be kept longer than the row.
std::string_view DrawName(std::string_view list, std::mt19937& rng) {
  std::vector<std::string_view> names = SplitListSkipEmpty(list);
  if (names.empty()) return {};
  return names[DrawInt(rng, 0, static_cast<int32_t>(names.size()))];
}

}  // namespace

std::optional<int32_t> ProductSource(const TBItemBase& item) { return ParseIntText(item.ProductFromBuilding); }

// A source that is not an int counts as not supplied by a special play.
bool IsSuppliedBySpecialPlay(const TBItemBase& item, const fw::DataTable<TBSpecialPlay>& plays) {
  std::optional<int32_t> source = ProductSource(item);
  return source && plays.HasRow(*source);
}

// A cell such as "1|2" has only two parts and gives the origin.
engine::Vec3 StayPointOrOrigin(const TBCharacterBase& row) { return ParsePoint(row.StayPoint).value_or(engine::Vec3{}); }

std::vector<int32_t> PutListIds(const TBCharacterBase& row) { return IntListOrEmpty(row.PutList); }

std::vector<int32_t> ProcessLineIds(const TBCharacterBase& row) { return IntListOrEmpty(row.ProcessIine); }

std::vector<std::string_view> OutfitNames(const TBCharacterBase& row) { return SplitListSkipEmpty(row.BaseOutFit); }

std::string_view DrawOutfit(const TBCharacterBase& row, std::mt19937& rng) { return DrawName(row.BaseOutFit, rng); }

std::string_view DrawHeadIcon(const TBCharacterPrefab& row, std::mt19937& rng) { return DrawName(row.Icon, rng); }

std::vector<int32_t> LookIds(const TBNpcBase& row) { return IntListOrEmpty(row.Prefab); }

std::optional<int32_t> DrawLookId(const TBNpcBase& row, std::mt19937& rng) {
  // Draws only among ids that parsed: "12|x|15" gives 12 or 15, evenly weighted by position.
  std::vector<int32_t> ids = LookIds(row);
  if (ids.empty()) return std::nullopt;
  return ids[DrawInt(rng, 0, static_cast<int32_t>(ids.size()))];
}

std::optional<IntRange> OrderCountRange(const TBNpcBase& row) { return ParseRange(row.ChecklistNum); }

// Unlike DrawWaveSize, max is left out: a range of 2 to 5 draws 2, 3 or 4.
int32_t DrawOrderCount(IntRange range, std::mt19937& rng) { return DrawInt(rng, range.min, range.max); }

// An empty optional never equals 1, so a cell that is not an int reads as false.
bool IsBoughtWithCash(const TBCloth& row) { return ParseIntText(row.Type) == 1; }

const TBSkinSheet* FindSkinSheet(const fw::DataTable<TBSkinSheet>& table, std::string_view prefabName) {
  // The names must match exactly, letter case included.
  return table.FindRow([prefabName](const TBSkinSheet& r) { return r.PrefabName == prefabName; });
}

std::string_view DrawTexture(const TBSkinSheet& row, std::mt19937& rng) { return DrawName(row.Texture, rng); }

}  // namespace game
