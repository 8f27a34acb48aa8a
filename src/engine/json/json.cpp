/*
 * Turns JSON values into compact text and back, with control over how numbers look and which ones
 * are accepted. On the way out, Float picks the double to store, and Dump walks the tree and sends
 * each floating-point leaf through FormatDouble. On the way in, Parse turns exceptions into an
 * empty result, and the FromJson overloads check type and range before they assign, so a failed
 * read leaves the caller's value alone.
 */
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
  // Widening 0.7f directly would give 0.699999988..., which prints with many digits. Going through
  // the text "0.7" gives the double that prints as 0.7.
  const std::string text = ShortestText(value);
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return Json(d);
}

std::string FormatFloat(float value) { return Dump(Float(value)); }

// The shortest digits of a double (std::to_chars) laid out as stored records have them: plain
// decimals for exponents from -5 to 15 with ".0" on whole values, "1e-07" / "1e+20" beyond.
std::string FormatDouble(double value) {
  if (!std::isfinite(value)) return "null";
  char buf[64];
  // Scientific form has one fixed shape, digits then 'e' then exponent, so the two parts can be
  // split and laid out again below.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  if (ec != std::errc()) return "null";
  std::string_view sci(buf, static_cast<size_t>(end - buf));
  std::string out;
  // The sign is taken off first so that digits[0] is a real digit further down. Negative zero
  // keeps its minus.
  if (sci.front() == '-') {
    out += '-';
    sci.remove_prefix(1);
  }
  const size_t e_pos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e_pos)) {
    if (c != '.') digits += c;
  }
  const int exp10 = ParseInt(sci.substr(e_pos + 1)).value_or(0);
  const int k = static_cast<int>(digits.size());
  const int n = exp10 + 1;  // digits before the decimal point
  // Whole values: digits "15" with n = 4 get two zeros and become "1500.0".
  if (k <= n && n <= 15) {
    out += digits;
    out.append(static_cast<size_t>(n - k), '0');
    out += ".0";
  } else if (0 < n && n <= 15) {
    // The point falls inside the digits: "1234" with n = 2 becomes "12.34".
    out += digits.substr(0, static_cast<size_t>(n));
    out += '.';
    out += digits.substr(static_cast<size_t>(n));
  } else if (-4 < n && n <= 0) {
    // Small fractions: digits "5" with n = -2 become "0.005". The last plain case is n = -3, as in
    // 0.0001; n = -4 is written as "1e-05".
    out += "0.";
    out.append(static_cast<size_t>(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    // A single digit gets no point, so the result is "1e-07" and not "1.e-07".
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    const int e = n - 1;
    out += e < 0 ? "e-" : "e+";
    const std::string mag = std::to_string(e < 0 ? -e : e);
    if (mag.size() < 2) out += '0';
    out += mag;
  }
  return out;
}

namespace {

// Containers are walked here instead of being passed to the library's dump, which would print the
// floats nested in them its own way. Keys still go through the library so that they are quoted and
// escaped.
void DumpTo(const Json& value, std::string& out) {
  auto text = [](const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); };
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [k, v] : value.items()) {
        if (!first) out += ',';
        first = false;
        out += text(Json(k));
        out += ':';
        DumpTo(v, out);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      for (size_t i = 0; i < value.size(); ++i) {
        if (i) out += ',';
        DumpTo(value[i], out);
      }
      out += ']';
      break;
    }
    case Json::value_t::number_float: out += FormatDouble(value.get<double>()); break;
    default: out += text(value); break;
  }
}

}  // namespace

std::string Dump(const Json& value) {
  std::string out;
  DumpTo(value, out);
  return out;
}

std::optional<Json> Parse(std::string_view text, std::string_view what) {
  // Checked before parsing because the parser throws on empty input, which would log an absent
  // record as malformed.
  if (TrimBlanks(text).empty()) return std::nullopt;
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // A number too large for a double ("1e999") is an out-of-range error, not a parse error.
    LOG_ERROR("malformed JSON in {}: {}", what, e.what());
    return std::nullopt;
  }
}

// Floating-point numbers are refused even when whole, so 3.0 does not read as 3. The unsigned
// branch compares in 64 bits, so 2147483648 is rejected instead of wrapping.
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

// Integers are accepted too. The range test comes before the cast because casting 1e300 to float
// is undefined.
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
