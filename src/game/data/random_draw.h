#pragma once
// Draws used by the table readers; the caller passes the game's random engine so draws replay.
#include <cstdint>
#include <random>

namespace game {

// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
inline int32_t DrawInt(std::mt19937& rng, int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int32_t>(minInclusive, maxExclusive - 1)(rng);
}

}  // namespace game
