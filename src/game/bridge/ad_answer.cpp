/*
 * Cuts the host's answer text at each '|' and sorts it into a kind by comparing the first piece
 * with the analytics tokens; the pieces are views into the caller's text until ParseAdAnswer
 * copies the ones it keeps.
 */
#include "game/bridge/ad_answer.h"

#include <vector>

#include "game/bridge/analytics_events.h"

namespace game {

namespace {

// At least one part comes back even without a separator, so the caller may read parts[0]
// unchecked. Empty parts are kept: "AdFail||" gives "AdFail" and two empty ones.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

AdAnswer::Kind KindOf(std::string_view token) {
  if (token == analytics::kAdShow) return AdAnswer::Kind::kShow;
  if (token == analytics::kAdClick) return AdAnswer::Kind::kClick;
  if (token == analytics::kAdSuccess) return AdAnswer::Kind::kSuccess;
  if (token == analytics::kAdFail) return AdAnswer::Kind::kFail;
  return AdAnswer::Kind::kUnknown;
}

}  // namespace

std::optional<AdAnswer> ParseAdAnswer(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::vector<std::string_view> parts = Split(text, '|');
  AdAnswer answer;
  answer.token = std::string(parts[0]);
  answer.kind = KindOf(parts[0]);
  if (answer.kind == AdAnswer::Kind::kFail && (parts.size() == 2 || parts.size() == 3)) {
    answer.errCode = std::string(parts[1]);
    if (parts.size() == 3) answer.errMsg = std::string(parts[2]);
  }
  return answer;
}

}  // namespace game
