#pragma once
// JSON for stored records and messages, on nlohmann ordered_json (members keep the order they
// were written in). Floats go through Float() so they are written with the fewest digits that
// read back as the same 32-bit float, and a whole value keeps its ".0" ("3000.0").
// Readers are forgiving: unknown members are ignored, missing ones keep the caller's value, and
// a member of the wrong shape is logged and also keeps the caller's value.
#include <nlohmann/json.hpp>

#include "engine/json/number.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::json {

using Json = nlohmann::ordered_json;

// The JSON number for a 32-bit float: the double nearest to its shortest decimal text
// (std::to_chars), so dumping prints those digits and not the float's binary expansion.
Json Float(float value);
// Compact text of a float as it appears in stored records: 0.7f -> "0.7", 3000.0f -> "3000.0".
std::string FormatFloat(float value);

// Compact text, like value.dump() but with exactly shortest number digits (always use this for
// stored records: nlohmann's own float printing is not always shortest). Invalid UTF-8 in
// strings is replaced rather than thrown on.
std::string Dump(const Json& value);
// Layout of one JSON number as Dump writes it; non-finite values give "null".
std::string FormatDouble(double value);

// Parses text; malformed text is logged (naming `what`, e.g. the store key) and gives nullopt.
// Empty or blank text gives nullopt without a log line: it counts as absent.
std::optional<Json> Parse(std::string_view text, std::string_view what);

// --- Values -----------------------------------------------------------------------------------
// ToJson / FromJson for int, float, bool, string, std::vector<T> (arrays) and std::map<int, T>
// (objects with decimal-string keys). FromJson is all or nothing: on a shape mismatch it returns
// false and leaves `out` as it was.

inline Json ToJson(int v) { return Json(v); }
inline Json ToJson(float v) { return Float(v); }
inline Json ToJson(bool v) { return Json(v); }
inline Json ToJson(const std::string& v) { return Json(v); }
inline Json ToJson(const char* v) { return Json(v); }  // not the bool overload
template <class T>
Json ToJson(const std::vector<T>& v);
template <class T>
Json ToJson(const std::map<int, T>& m);

bool FromJson(const Json& j, int& out);
bool FromJson(const Json& j, float& out);
bool FromJson(const Json& j, bool& out);
bool FromJson(const Json& j, std::string& out);
template <class T>
bool FromJson(const Json& j, std::vector<T>& out);
template <class T>
bool FromJson(const Json& j, std::map<int, T>& out);

// Decimal text of an int-keyed map key, and its locale-free reading back.
std::string IntKey(int key);
std::optional<int> ParseIntKey(std::string_view key);

// --- Members ----------------------------------------------------------------------------------

// Appends (or replaces) member `name` of object `obj`.
template <class T>
void WriteMember(Json& obj, std::string_view name, const T& value) {
  obj[std::string(name)] = ToJson(value);
}

// Reads member `name` into `out`. Missing member (or `obj` not an object): false, quietly.
// Present but of the wrong shape: false, logged.
template <class T>
bool ReadMember(const Json& obj, std::string_view name, T& out);

void LogBadMember(std::string_view name, const Json& value);

// --- Template definitions ---------------------------------------------------------------------

template <class T>
Json ToJson(const std::vector<T>& v) {
  Json arr = Json::array();
  for (const T& e : v) arr.push_back(ToJson(e));
  return arr;
}

template <class T>
Json ToJson(const std::map<int, T>& m) {
  Json obj = Json::object();
  for (const auto& [k, v] : m) obj[IntKey(k)] = ToJson(v);
  return obj;
}

template <class T>
bool FromJson(const Json& j, std::vector<T>& out) {
  if (!j.is_array()) return false;
  std::vector<T> read;
  read.reserve(j.size());
  for (const Json& e : j) {
    T item{};
    if (!FromJson(e, item)) return false;
    read.push_back(std::move(item));
  }
  out = std::move(read);
  return true;
}

template <class T>
bool FromJson(const Json& j, std::map<int, T>& out) {
  if (!j.is_object()) return false;
  std::map<int, T> read;
  for (const auto& [k, v] : j.items()) {
    std::optional<int> key = ParseIntKey(k);
    T item{};
    if (!key || !FromJson(v, item)) return false;
    read.insert_or_assign(*key, std::move(item));
  }
  out = std::move(read);
  return true;
}

template <class T>
bool ReadMember(const Json& obj, std::string_view name, T& out) {
  if (!obj.is_object()) return false;
  auto it = obj.find(name);
  if (it == obj.end()) return false;
  if (FromJson(*it, out)) return true;
  LogBadMember(name, *it);
  return false;
}

}  // namespace engine::json
