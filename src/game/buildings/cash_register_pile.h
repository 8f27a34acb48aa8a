#pragma once
// The register's arithmetic, apart from its objects: the bill pile's slots, the next free slot, the
// layout a stored counter wakes to, how many bills one pick-up step takes, and a checkout's price.
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace fw {
template <class TRow>
class DataTable;
}

namespace game {

struct TBItemBase;
struct TBUnlockBase;

namespace cash_pile {

inline constexpr int ROW = 3;
inline constexpr int COL = 4;
inline constexpr int LAYER = 12;
inline constexpr int MAX_LAYER = 20;
inline constexpr int MAX_SHOW = 240;
inline constexpr int kSingleTakeNum = 12;

struct Slot {
  int height = 0, row = 0, col = 0;
  bool operator==(const Slot&) const = default;
};

// Local position under "CashPoint" of the bill in slot k (0-based from the bottom).
engine::Vec3 SlotPosition(int k);
engine::Vec3 SlotPosition(const Slot& s);
// The next free slot for a counter of `bills` whole bills.
Slot NextSlot(std::int64_t bills);

// What a stored counter of `bills` bills shows at wake-up: the slots filled, bottom first, and
// the next free slot.
struct WakeLayout {
  std::vector<int> slots;
  Slot next;
};
WakeLayout Wake(std::int64_t bills);

// One pick-up step for a counter of `counter` cash at `parValue` per bill.
struct Take {
  int bills = 0;           // e: bills shown leaving
  int times = 1;           // d: each shown bill stands for this many
  std::int64_t cash = 0;   // what the profile gains, never more than the counter holds
};
Take TakeStep(std::int64_t counter, int parValue);

// The checkout price before the food multiplier: dishes from the last eaten to the first; the
// salmon and beer dishes are priced by the scene's latest unlock row. A dish that cannot be priced
// (no row, a price that is not a decimal integer) counts 0 and is logged.
std::int64_t BasePrice(const std::vector<int>& eatenFoods, const TBUnlockBase* lastUnlock,
                       const fw::DataTable<TBItemBase>* items);
// floor(multiplier x price), saturating into 64 bits.
std::int64_t ApplyFood(std::int64_t price, float foodAdditive);

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
// A 64-bit sum into a stored 32-bit value.
int ClampToInt(std::int64_t v);

}  // namespace cash_pile
}  // namespace game
