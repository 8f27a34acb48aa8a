/*
 * Converts math types to and from JSON arrays by position, with range-checked numbers, so short
 * arrays and numbers that do not fit throw instead of giving partial values.
 */
#pragma once
// JSON forms of the math types in content files: vectors and colours as arrays of numbers,
// rotations as Euler degrees.
#include <nlohmann/json.hpp>

#include "engine/json/number.h"
#include "engine/math.h"

namespace engine {

template <class J>
void to_json(J& j, const Vec2& v) { j = J::array({v.x, v.y}); }
template <class J>
void from_json(const J& j, Vec2& v) {
  // at() throws on a missing element, and v is assigned after both reads succeed. Extra elements
  // are ignored.
  v = {json::NumberOrThrow<float>(j.at(0)), json::NumberOrThrow<float>(j.at(1))};
}
template <class J>
void to_json(J& j, const Vec3& v) { j = J::array({v.x, v.y, v.z}); }
template <class J>
void from_json(const J& j, Vec3& v) {
  v = {json::NumberOrThrow<float>(j.at(0)), json::NumberOrThrow<float>(j.at(1)), json::NumberOrThrow<float>(j.at(2))};
}
template <class J>
void to_json(J& j, const Quat& q) { to_json(j, q.EulerAngles()); }
template <class J>
void from_json(const J& j, Quat& q) {
  // Angles are read as a Vec3 first, so rotations follow the same length and range rules.
  Vec3 e;
  from_json(j, e);
  q = Quat::Euler(e);
}
template <class J>
void to_json(J& j, const Color& c) { j = J::array({c.r, c.g, c.b, c.a}); }
template <class J>
void from_json(const J& j, Color& c) {
  // Alpha is optional when reading: [1, 0, 0] gives opaque red.
  c = {json::NumberOrThrow<float>(j.at(0)), json::NumberOrThrow<float>(j.at(1)), json::NumberOrThrow<float>(j.at(2)),
       j.size() > 3 ? json::NumberOrThrow<float>(j.at(3)) : 1.0f};
}

}  // namespace engine
