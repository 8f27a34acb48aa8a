/*
 * Checks how ParseAdConfigReply turns an advert configuration body and an hour of the day into
 * on/off flags and auto-play intervals. Reply builds the bodies for the window, success and
 * interval tables, while the tests for broken or partial input write their JSON out by hand.
 * Together the cases pin down a reading order: the success member, then the five windows in turn,
 * then the event switch and the two intervals. A value that cannot be read stops the reading
 * there, so what came before it stands and what follows keeps its off or zero default.
 */
#include "game/bridge/ad_config_reply.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"

namespace {

using game::AdConfigReply;
using game::ParseAdConfigReply;

// A reply with every window set to `window` (a JSON value as text) and `extra` members added to
// "adConfig".
std::string Reply(const std::string& window, const std::string& extra = "",
                  const std::string& success = "true") {
  std::string config;
  for (const char* name :
       {"rewardSwitch", "bannerSwitch", "fullSwitch", "interSwitch", "splashSwitch"}) {
    // The comma depends on whether config is still empty, so the first member gets none and the
    // later ones do.
    config += std::string(config.empty() ? "" : ",") + "\"" + name + "\":" + window;
  }
  // `extra` is pasted in as raw JSON members, so it brings its own quotes and inner commas but no
  // leading comma.
  if (!extra.empty()) config += "," + extra;
  return "{\"success\":" + success + ",\"data\":{\"adConfig\":{" + config + "}}}";
}

struct WindowCase {
  const char* window;
  int hour;
  bool on;
};

class HourWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(HourWindows, AKindIsOnAfterMinUpToAndIncludingMax) {
  const WindowCase& c = GetParam();
  // The quotes are added here because Reply pastes the window in as raw JSON, while c.window holds
  // only the bare "min,max" text.
  const AdConfigReply reply = ParseAdConfigReply(Reply(std::string("\"") + c.window + "\""), c.hour);
  ASSERT_TRUE(reply.accepted);
  // With all five windows known to be read, a false flag below means the hour lies outside the
  // window, not that reading stopped early.
  ASSERT_TRUE(reply.windowsComplete);
  EXPECT_EQ(reply.reward, c.on);
  EXPECT_EQ(reply.banner, c.on);
  EXPECT_EQ(reply.full, c.on);
  EXPECT_EQ(reply.inter, c.on);
  EXPECT_EQ(reply.splash, c.on);
}

// A window is on when min < hour <= max. For "20,23", hour 23 passes but 20 fails, since 20 < 20
// is false. "22,2" is never on: at 23 the upper test 23 <= 2 fails, and at 1 the lower test 22 < 1
// fails. Spaces around the numbers are ignored.
INSTANTIATE_TEST_SUITE_P(Windows, HourWindows,
                         ::testing::Values(WindowCase{"0,24", 0, false},  // off 00:00-00:59
                                           WindowCase{"0,24", 1, true},
                                           WindowCase{"0,24", 23, true},
                                           WindowCase{"-1,23", 0, true},  // all day
                                           WindowCase{"-1,23", 23, true},
                                           WindowCase{"8,8", 8, false},  // never
                                           WindowCase{"8,8", 9, false},
                                           WindowCase{"22,2", 23, false},  // no wrap
                                           WindowCase{"22,2", 1, false},
                                           WindowCase{"20,23", 23, true},
                                           WindowCase{"20,23", 20, false},
                                           WindowCase{" 8 , 20 ", 12, true}));

struct SuccessCase {
  const char* success;  // JSON text of the member, or "" to leave it out
  bool accepted;
};

class SuccessMember : public ::testing::TestWithParam<SuccessCase> {};

TEST_P(SuccessMember, OnlyATrueValueOrItsTextIsAccepted) {
  const SuccessCase& c = GetParam();
  std::string body = Reply("\"-1,23\"", "", c.success);
  // An empty c.success would leave "success" without a value, which is not JSON, so the case
  // without the member needs a body of its own.
  if (!*c.success) body = R"({"data":{"adConfig":{"rewardSwitch":"-1,23"}}})";
  const AdConfigReply reply = ParseAdConfigReply(body, 12);
  EXPECT_EQ(reply.accepted, c.accepted);
  // The reward window is open at every hour, so a false flag here comes from the refusal alone.
  EXPECT_EQ(reply.reward, c.accepted);
}

// The text form is compared without regard to case, but only "true" counts: the number 1, null and
// a missing member are all refused.
INSTANTIATE_TEST_SUITE_P(Values, SuccessMember,
                         ::testing::Values(SuccessCase{"true", true}, SuccessCase{"\"True\"", true},
                                           SuccessCase{"\"tRUE\"", true},
                                           SuccessCase{"false", false},
                                           SuccessCase{"\"FALSE\"", false},
                                           SuccessCase{"\"yes\"", false}, SuccessCase{"1", false},
                                           SuccessCase{"null", false}, SuccessCase{"", false}));

TEST(AdConfigReply, EmptyOrBrokenBodiesLeaveEverythingOff) {
  // "[1,2]" and the quoted text are valid JSON but not objects. The last body lacks its closing
  // brace, so its readable success member must not count either.
  for (const char* body : {"", "not json", "[1,2]", "\"text\"", "{\"success\":true"}) {
    SCOPED_TRACE(body);
    const AdConfigReply reply = ParseAdConfigReply(body, 12);
    EXPECT_FALSE(reply.accepted);
    EXPECT_FALSE(reply.reward);
  }
}

struct BadWindowCase {
  const char* bannerValue;  // JSON text of "bannerSwitch"
};

class StopAtFirstBadMember : public ::testing::TestWithParam<BadWindowCase> {};

TEST_P(StopAtFirstBadMember, EarlierWindowsStandLaterOnesStayOff) {
  // Everything except the banner value is valid and switched on, so each flag that stays off after
  // it shows that reading stopped there and did not merely skip one member.
  const std::string body =
      std::string(R"({"success":true,"data":{"adConfig":{"rewardSwitch":"-1,23","bannerSwitch":)") +
      GetParam().bannerValue +
      R"(,"fullSwitch":"-1,23","interSwitch":"-1,23","splashSwitch":"-1,23","evntSwitch":"1",)"
      R"("tbAdEvents":[{"dictValue":30},{"dictValue":30}]}}})";
  engine::LogCapture log;
  const AdConfigReply reply = ParseAdConfigReply(body, 12);
  // A bad window does not take back the acceptance; windowsComplete is the flag that tells a full
  // reading from a partial one.
  EXPECT_TRUE(reply.accepted);
  EXPECT_TRUE(reply.reward);
  EXPECT_FALSE(reply.banner);
  EXPECT_FALSE(reply.full);
  EXPECT_FALSE(reply.inter);
  EXPECT_FALSE(reply.splash);
  EXPECT_FALSE(reply.windowsComplete);
  EXPECT_FALSE(reply.autoPlay);
  EXPECT_TRUE(log.Contains("bannerSwitch"));
}

// A window must be a text of exactly two whole numbers. That rules out one number, an empty second
// half, letters, a fraction, three numbers and the bare number 820. 99999999999 is beyond the
// 32-bit limit of 2147483647 and is refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(Values, StopAtFirstBadMember,
                         ::testing::Values(BadWindowCase{"null"}, BadWindowCase{"\"8\""},
                                           BadWindowCase{"\"8,\""}, BadWindowCase{"\"a,b\""},
                                           BadWindowCase{"\"8.5,20\""},
                                           BadWindowCase{"\"1,2,3\""}, BadWindowCase{"820"},
                                           BadWindowCase{"\"99999999999,1\""}));

TEST(AdConfigReply, MissingConfigStopsAtTheFirstWindowButCountsAsApplied) {
  const AdConfigReply reply = ParseAdConfigReply(R"({"success":true})", 12);
  EXPECT_TRUE(reply.accepted);
  EXPECT_FALSE(reply.reward);
  EXPECT_FALSE(reply.windowsComplete);
}

struct IntervalCase {
  const char* name;
  const char* extra;  // "evntSwitch" and "tbAdEvents" members
  bool autoPlay;
  float full;
  float inter;
};

class AutoPlayIntervals : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(AutoPlayIntervals, AreReadOnlyWhenTheEventSwitchIsOne) {
  const IntervalCase& c = GetParam();
  const AdConfigReply reply = ParseAdConfigReply(Reply("\"-1,23\"", c.extra), 12);
  // The event switch and intervals are read only after all five windows, so an incomplete reading
  // would make the checks below meaningless.
  ASSERT_TRUE(reply.windowsComplete);
  EXPECT_EQ(reply.autoPlay, c.autoPlay);
  EXPECT_FLOAT_EQ(reply.fullInterval, c.full);
  EXPECT_FLOAT_EQ(reply.interInterval, c.inter);
}

// The switch may be the text "1" or the number 1, but not true. The first entry is the full-screen
// interval and the second the inter one; -5 becomes 0, and zero leaves autoPlay on. In
// "secondMissing" the 30 already read stays while autoPlay is off. In "firstNotNumber" the valid
// 30 behind the bad entry is not reached, and 1e300, too large for a float, counts as unreadable.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPlayIntervals,
    ::testing::Values(
        IntervalCase{"numbers", R"("evntSwitch":"1","tbAdEvents":[{"dictValue":30},{"dictValue":45.5}])", true, 30, 45.5f},
        IntervalCase{"texts", R"("evntSwitch":1,"tbAdEvents":[{"dictValue":"30"},{"dictValue":" 60 "}])", true, 30, 60},
        IntervalCase{"switchOff", R"("evntSwitch":"0","tbAdEvents":[{"dictValue":30},{"dictValue":30}])", false, 0, 0},
        IntervalCase{"switchAbsent", R"("tbAdEvents":[{"dictValue":30},{"dictValue":30}])", false, 0, 0},
        IntervalCase{"switchTrue", R"("evntSwitch":true,"tbAdEvents":[{"dictValue":30},{"dictValue":30}])", false, 0, 0},
        IntervalCase{"zeroAndNegative", R"("evntSwitch":"1","tbAdEvents":[{"dictValue":0},{"dictValue":-5}])", true, 0, 0},
        IntervalCase{"oneZero", R"("evntSwitch":"1","tbAdEvents":[{"dictValue":"0"},{"dictValue":30}])", true, 0, 30},
        IntervalCase{"secondMissing", R"("evntSwitch":"1","tbAdEvents":[{"dictValue":30}])", false, 30, 0},
        IntervalCase{"secondNotNumber", R"("evntSwitch":"1","tbAdEvents":[{"dictValue":30},{"dictValue":"soon"}])", false, 30, 0},
        IntervalCase{"firstNotNumber", R"("evntSwitch":"1","tbAdEvents":[{"dictValue":null},{"dictValue":30}])", false, 0, 0},
        IntervalCase{"huge", R"("evntSwitch":"1","tbAdEvents":[{"dictValue":1e300},{"dictValue":30}])", false, 0, 0},
        IntervalCase{"notArray", R"("evntSwitch":"1","tbAdEvents":{"dictValue":30})", false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
