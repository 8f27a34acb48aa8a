#pragma once
// The advert-configuration service's reply, read strictly: each advert kind's window of local
// clock hours, and the optional auto-play intervals.
#include <optional>
#include <string_view>
#include <utility>

namespace game {

struct AdConfigReply {
  // "success" was true (or its text): the configuration counts as applied, even when a later
  // member turns out bad.
  bool accepted = false;
  bool reward = false, banner = false, full = false, inter = false, splash = false;
  // All five windows were read; only then may the banner be shown and auto-play start.
  bool windowsComplete = false;
  // Intervals as read (0 when absent or refused). `autoPlay` is set when "evntSwitch" is "1" and
  // both intervals were numbers; an interval that is not above zero gets no timer of its own.
  float fullInterval = 0;
  float interInterval = 0;
  bool autoPlay = false;
};

// "min,max": two integers. nullopt for anything else.
std::optional<std::pair<int, int>> ParseHourWindow(std::string_view text);
// A kind is on when min < hour <= max; a window never wraps past midnight.
inline bool HourInWindow(std::pair<int, int> window, int hour) {
  return window.first < hour && hour <= window.second;
}

// `hour` is the local clock's hour (0-23), read once by the caller. Empty or malformed text gives
// a reply that is not accepted. Logs what it reads and where it stopped.
AdConfigReply ParseAdConfigReply(std::string_view body, int hour);

}  // namespace game
