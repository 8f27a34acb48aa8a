/*
 * Turns the configuration service's JSON body into an AdConfigReply, filling the result step by
 * step and returning what it has at the first bad member. The order is the success flag, the five
 * hour windows, the event switch, then the two auto-play intervals. Because of that order, a fault
 * in one step leaves the earlier results standing and the later ones at their defaults. The caller
 * tells how far parsing got from accepted, windowsComplete and autoPlay.
 */
#include "game/bridge/ad_config_reply.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/log.h"
#include "engine/text/number_parse.h"

namespace game {

namespace {

using engine::json::Json;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Takes a JSON boolean or the words true and false in any letter case, so "True" counts. A number
// such as 1 is unreadable here, which the caller treats differently from a plain false: it logs an
// error.
std::optional<bool> ReadSuccess(const Json& reply) {
  auto it = reply.find("success");
  if (it == reply.end()) return std::nullopt;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_string()) {
    std::string text = it->get<std::string>();
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") return true;
    if (text == "false") return false;
  }
  return std::nullopt;
}

// A JSON number or its text, as a float; nullopt for anything else (non-finite included).
std::optional<float> ReadNumber(const Json& value) {
  if (value.is_number()) {
    const double d = value.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    const float f = static_cast<float>(d);
    // A double such as 1e39 is finite yet beyond the range of a float, so the narrowed value is
    // checked again.
    if (!std::isfinite(f)) return std::nullopt;
    return f;
  }
  if (value.is_string()) return engine::ParseFloat(value.get<std::string>());
  return std::nullopt;
}

// "evntSwitch" read as text: "1" as text or as the whole number 1.
bool EventSwitchOn(const Json& config) {
  auto it = config.find("evntSwitch");
  if (it == config.end()) return false;
  if (it->is_string()) return it->get<std::string>() == "1";
  // A fractional literal such as 1.0 is not an integer in JSON terms here and leaves the switch
  // off.
  if (it->is_number_integer()) return it->get<long long>() == 1;
  return false;
}

// Ties a JSON member to the reply flag it decides, so one loop can handle every kind.
struct Window {
  const char* member;
  const char* label;  // as the log line writes it
  bool AdConfigReply::*flag;
};

// The order is part of the behaviour: parsing stops at the first bad window, so the kinds listed
// after it stay off while those before it keep their result.
constexpr Window kWindows[] = {
    {"rewardSwitch", "max", &AdConfigReply::reward},
    {"bannerSwitch", "max:", &AdConfigReply::banner},
    {"fullSwitch", "max:", &AdConfigReply::full},
    {"interSwitch", "max:", &AdConfigReply::inter},
    {"splashSwitch", "max:", &AdConfigReply::splash},
};
// Parallel to kWindows by index and used only for logging; reorder or extend both together.
constexpr const char* kFlagNames[] = {"IsRewardAdEnabled", "IsBannerAdEnabled", "IsFullAdEnabled",
                                      "IsInterAdEnabled", "IsSplashAdEnabled"};

// Reads tbAdEvents[index].dictValue. nullopt when missing or not a number.
std::optional<float> ReadInterval(const Json& config, size_t index) {
  // The size check comes before indexing, so a list with one entry still gives the first interval
  // and nullopt for the second.
  auto events = config.find("tbAdEvents");
  if (events == config.end() || !events->is_array() || events->size() <= index) return std::nullopt;
  const Json& entry = (*events)[index];
  if (!entry.is_object()) return std::nullopt;
  auto value = entry.find("dictValue");
  if (value == entry.end()) return std::nullopt;
  return ReadNumber(*value);
}

// A usable timer interval, or 0 (no timer): 0 would fire every frame, below 0 never.
float Usable(float interval, const char* name) {
  if (interval > 0) return interval;
  FW_ERROR("advert config: {} {} is not above zero; no auto-play for it", name, interval);
  return 0;
}

}  // namespace

std::optional<std::pair<int, int>> ParseHourWindow(std::string_view text) {
  const size_t comma = text.find(',');
  // Exactly one comma is accepted: "8,22" gives 8 and 22, while "8" and "8,12,22" are refused.
  if (comma == std::string_view::npos) return std::nullopt;
  const std::string_view rest = text.substr(comma + 1);
  if (rest.find(',') != std::string_view::npos) return std::nullopt;
  const std::optional<int> min = engine::ParseInt(text.substr(0, comma));
  const std::optional<int> max = engine::ParseInt(rest);
  if (!min || !max) return std::nullopt;
  return std::pair{*min, *max};
}

AdConfigReply ParseAdConfigReply(std::string_view body, int hour) {
  AdConfigReply out;
  if (body.empty()) return out;
  const std::optional<Json> reply = engine::json::Parse(body, "advert config reply");
  if (!reply || !reply->is_object()) {
    if (reply) FW_ERROR("advert config: the reply is not a JSON object");
    return out;
  }
  const std::optional<bool> success = ReadSuccess(*reply);
  if (!success) {
    FW_ERROR("advert config: the reply has no readable \"success\"");
    return out;
  }
  if (!*success) return out;
  out.accepted = true;

  // Stands in when "data" or "adConfig" is missing or not an object. The loop below then fails on
  // its first window, and the reply ends up accepted with every kind off.
  static const Json kEmpty = Json::object();
  const Json* config = &kEmpty;
  if (auto data = reply->find("data"); data != reply->end() && data->is_object()) {
    if (auto ad = data->find("adConfig"); ad != data->end() && ad->is_object()) config = &*ad;
  }

  for (size_t i = 0; i < std::size(kWindows); ++i) {
    const Window& w = kWindows[i];
    auto it = config->find(w.member);
    std::optional<std::pair<int, int>> window;
    if (it != config->end() && it->is_string()) window = ParseHourWindow(it->get<std::string>());
    if (!window) {
      FW_ERROR("advert config: \"{}\" is missing or not \"min,max\"; the later kinds stay off",
               w.member);
      return out;
    }
    // With "8,22" the kind is off at hour 8, on from 9 to 22 and off at 23.
    out.*w.flag = HourInWindow(*window, hour);
    FW_DEBUG("{}{},{}:{}", w.label, window->second, kFlagNames[i], TrueFalse(out.*w.flag));
  }
  out.windowsComplete = true;

  if (!EventSwitchOn(*config)) return out;
  const std::optional<float> full = ReadInterval(*config, 0);
  if (!full) {
    FW_ERROR("advert config: the full-screen auto-play interval is missing or not a number");
    return out;
  }
  FW_DEBUG("FullAdAutoPlayInterval:{}", *full);
  out.fullInterval = Usable(*full, "FullAdAutoPlayInterval");
  const std::optional<float> inter = ReadInterval(*config, 1);
  if (!inter) {
    FW_ERROR("advert config: the interstitial auto-play interval is missing or not a number");
    return out;
  }
  FW_DEBUG("InterAdAutoPlayInterval:{}", *inter);
  // A refused interval becomes 0 but does not stop autoPlay, so the other kind can still have its
  // timer. An unreadable one returns above with autoPlay false, and then neither gets a timer.
  out.interInterval = Usable(*inter, "InterAdAutoPlayInterval");
  out.autoPlay = true;
  return out;
}

}  // namespace game
