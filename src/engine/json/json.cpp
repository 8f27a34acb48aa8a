#include "engine/json/json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/text/number_parse.h"

namespace engine::json {

namespace {

std::string ShortestText(float value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

Json Float(float value) {
  // Non-finite floats have no JSON form; the writer turns them into null.
  if (!std::isfinite(value)) return Json(static_cast<double>(value));
  const std::string text = ShortestText(value);
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return Json(d);
}

std::string FormatFloat(float value) { return Dump(Float(value)); }

std::string Dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> Parse(std::string_view text, std::string_view what) {
  if (TrimBlanks(text).empty()) return std::nullopt;
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    LOG_ERROR("malformed JSON in {}: {}", what, e.what());
    return std::nullopt;
  }
}

bool FromJson(const Json& j, int& out) {
  if (j.is_number_integer()) {
    // is_number_integer covers unsigned too; read as the widest signed form and range-check.
    if (j.is_number_unsigned()) {
      const auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
      out = static_cast<int>(v);
      return true;
    }
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
  return false;
}

bool FromJson(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool FromJson(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool FromJson(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

std::string IntKey(int key) { return std::to_string(key); }

std::optional<int> ParseIntKey(std::string_view key) { return ParseInt(key); }

void LogBadMember(std::string_view name, const Json& value) {
  LOG_ERROR("JSON member \"{}\" has an unexpected {} value; keeping the default", name,
            value.type_name());
}

}  // namespace engine::json
