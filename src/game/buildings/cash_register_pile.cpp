/*
 * Holds the number work behind the bill pile and the checkout price, with no game objects
 * involved. A counter divided by the bill value gives a bill count, which NextSlot and Wake turn
 * into layers of 3 rows by 4 columns and TakeStep into one pick-up. BasePrice sums the dishes and
 * ApplyFood scales the sum. Sums and conversions saturate, so extreme values stop at a limit and
 * do not wrap.
 */
#include "game/buildings/cash_register_pile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "framework/data_table/data_table.h"
#include "game/data/field_values.h"
#include "game/data/item_rows.h"
#include "game/data/stage_rows.h"

namespace game::cash_pile {

namespace {
constexpr int kSalmonDish = 21008;
constexpr int kBeerDish = 21009;

// The price is stored as text in the unlock row; a missing row or unreadable text gives 0, so the
// other dishes are still charged.
std::int64_t UnlockPrice(const TBUnlockBase* last, int dish) {
  if (last == nullptr) {
    LOG_ERROR("checkout: dish {} is priced by the latest unlock, and the scene has none; priced 0", dish);
    return 0;
  }
  const std::string& text = dish == kSalmonDish ? last->SalmonPrice : last->BeerPrice;
  std::optional<int32_t> price = ParseIntText(text);
  if (!price) {
    LOG_ERROR("checkout: unlock {} prices dish {} as \"{}\", not a whole number; priced 0", last->Id, dish, text);
    return 0;
  }
  return *price;
}
}  // namespace

engine::Vec3 SlotPosition(const Slot& s) {
  return {static_cast<float>(s.row) * 0.3f, static_cast<float>(s.height) * 0.15f, static_cast<float>(s.col) * 0.21f};
}

// Slot 29 is height 2, row 1, column 1. Taking k % COL directly works because LAYER is a multiple
// of COL.
engine::Vec3 SlotPosition(int k) { return SlotPosition(Slot{k / LAYER, (k % LAYER) / COL, k % COL}); }

Slot NextSlot(std::int64_t b) {
  // 251 is the last position of the layer just above the shown pile, and larger counts stay there.
  // The check also keeps the cast to int in range.
  if (b > 251) return {MAX_LAYER, 2, 3};
  const int n = static_cast<int>(std::max<std::int64_t>(b, 0));
  return {n / LAYER, (n % LAYER) / COL, (n % LAYER) % COL};
}

WakeLayout Wake(std::int64_t b) {
  WakeLayout w;
  if (b <= 0) return w;
  const int layers = static_cast<int>(std::min<std::int64_t>(b / LAYER, MAX_LAYER));
  for (int k = 0; k < layers * LAYER; ++k) w.slots.push_back(k);
  w.next.height = layers;
  if (b < MAX_SHOW) {
    // For 30 bills, two full layers fill slots 0 to 23 and the other 6 fill slots 24 to 29,
    // leaving row 1, column 2 as the next slot.
    const int r = layers > 0 ? static_cast<int>(b % LAYER) : static_cast<int>(b);
    w.next.row = r / COL;
    w.next.col = r % COL;
    for (int k = 0; k < r; ++k) w.slots.push_back(layers * LAYER + k);
  } else {
    w.next.row = 2;
    w.next.col = 3;
  }
  return w;
}

Take TakeStep(std::int64_t counter, int parValue) {
  Take t;
  if (counter <= 0 || parValue <= 0) return t;
  const std::int64_t c = counter / parValue;
  // Above the cap each bill stands for several: a count of 500 gives 12 bills times 2, so 24
  // leave. Taking at most the excess keeps the shown pile whole until the count is down to 240.
  if (c > MAX_SHOW) {
    t.bills = static_cast<int>(std::min<std::int64_t>(c - MAX_SHOW, kSingleTakeNum));
    t.times = static_cast<int>(std::min<std::int64_t>(c / MAX_SHOW, std::numeric_limits<int>::max()));
  } else if (c == 0) {
    t.bills = 1;
    t.times = 1;
  } else {
    // The odd bills go first: 100 gives up 4, and the remaining 96 leave in steps of 12.
    const int rest = static_cast<int>(c % kSingleTakeNum);
    t.bills = rest == 0 ? kSingleTakeNum : rest;
    t.times = 1;
  }
  // A remainder below one bill (left by a change of the bill value) is paid as it is.
  const std::int64_t whole = static_cast<std::int64_t>(t.bills) * t.times * parValue;
  t.cash = std::min(whole, counter);
  return t;
}

std::int64_t BasePrice(const std::vector<int>& eatenFoods, const TBUnlockBase* lastUnlock,
                       const fw::DataTable<TBItemBase>* items) {
  std::int64_t price = 0;
  for (auto it = eatenFoods.rbegin(); it != eatenFoods.rend(); ++it) {
    const int dish = *it;
    if (dish == kSalmonDish || dish == kBeerDish) {
      price = SaturatingAdd(price, UnlockPrice(lastUnlock, dish));
      continue;
    }
    const TBItemBase* row = items != nullptr ? items->GetRow(dish) : nullptr;
    if (row == nullptr) {
      LOG_ERROR("checkout: dish {} has no item row; priced 0", dish);
      continue;
    }
    price = SaturatingAdd(price, row->Cost);
  }
  return price;
}

std::int64_t ApplyFood(std::int64_t price, float foodAdditive) {
  const double v = std::floor(static_cast<double>(foodAdditive) * static_cast<double>(price));
  // Only NaN differs from itself. The limits below lie just inside the 64-bit range, since casting
  // a double beyond it is undefined.
  if (!(v == v)) return 0;
  if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  // Addition overflows only when both operands have the same sign, so the sign of b tells which
  // limit was passed.
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return r;
}

int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game::cash_pile
