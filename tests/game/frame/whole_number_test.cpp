/*
 * Checks SaturatingInt on fractions of both signs, the edges of the int range, infinity and NaN:
 * for example 2147483648.0 gives 2147483647, and NaN gives 0 rather than a limit.
 */
#include "game/frame/whole_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

TEST(SaturatingInt, CutsTowardZeroAndSaturatesPastTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const struct {
    double in;
    int out;
  } cases[] = {{299.7, 299},  {-3.9, -3},  {0, 0},   {2147483647.0, kMax}, {2147483648.0, kMax}, {3e38, kMax},
               {-3e38, kMin}, {std::numeric_limits<double>::infinity(), kMax}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(SaturatingInt(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace game
