#pragma once
// What the game reads out of item, character, customer, skin and texture rows.
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "framework/data_table/data_table.h"
#include "game/data/field_values.h"
#include "game/data/item_rows.h"
#include "game/data/stage_rows.h"

namespace game {

// --- items
// The building type that produces the item, or the special play that supplies it.
std::optional<int32_t> ProductSource(const TBItemBase& item);
// True when the source names a special-play row rather than a building type.
bool IsSuppliedBySpecialPlay(const TBItemBase& item, const fw::DataTable<TBSpecialPlay>& plays);

// --- staff, thief, viewers
// Anything but three floats rests at the origin.
engine::Vec3 StayPointOrOrigin(const TBCharacterBase& row);
std::vector<int32_t> PutListIds(const TBCharacterBase& row);
std::vector<int32_t> ProcessLineIds(const TBCharacterBase& row);
std::vector<std::string_view> OutfitNames(const TBCharacterBase& row);
// One of the outfit names at random; empty when there is none.
std::string_view DrawOutfit(const TBCharacterBase& row, std::mt19937& rng);

// --- looks
std::string_view DrawHeadIcon(const TBCharacterPrefab& row, std::mt19937& rng);

// --- customer kinds
std::vector<int32_t> LookIds(const TBNpcBase& row);
std::optional<int32_t> DrawLookId(const TBNpcBase& row, std::mt19937& rng);
// Dishes ordered: min to max with max excluded when min < max, else min.
std::optional<IntRange> OrderCountRange(const TBNpcBase& row);
int32_t DrawOrderCount(IntRange range, std::mt19937& rng);

// --- skins and textures
bool IsBoughtWithCash(const TBCloth& row);
const TBSkinSheet* FindSkinSheet(const fw::DataTable<TBSkinSheet>& table, std::string_view prefabName);
std::string_view DrawTexture(const TBSkinSheet& row, std::mt19937& rng);

}  // namespace game
