#pragma once
// Building type codes with a fixed meaning, and the items that are served in portions.
namespace game {

inline constexpr int FISH_TYPE = 20000;
inline constexpr int KITCHEN_TYPE = 30000;
inline constexpr int DESK_TYPE = 40000;
inline constexpr int CASH_TYPE = 50000;
inline constexpr int BIG_SHIP_TYPE = 60000;  // cutting kitchen of the big fish and the wine box
inline constexpr int WINE_SUPPLY_TYPE_A = 101005;
inline constexpr int WINE_SUPPLY_TYPE_B = 101006;

inline constexpr int kBigFishItem = 1008;
inline constexpr int kWineBoxItem = 1009;

}  // namespace game
