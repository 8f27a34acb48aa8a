/*
 * Feeds ad configuration replies to the backend and checks which ad kinds come on, which calls
 * reach the host and which auto-play timers start. The first tests pass JSON straight to
 * OnConfigReply and move game time forward by hand. The later ones go through a local HTTP server:
 * InitBackend sends the request, frames are run until the reply is handled, and then the flags and
 * the recorded request are read. The server's handler runs on a thread of its own, so what it
 * records is shared under a mutex.
 */
#include "game/bridge/ad_backend_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "bridge_fixture.h"
#include "engine/http/test_server.h"
#include "engine/log.h"

namespace {

using namespace std::chrono_literals;
using ladle_test::BridgeTest;
using ladle_test::TestServer;
using Lines = std::vector<std::string>;

// The windows start at -1 because the lower bound is exclusive: with "0,24" hour 0 is outside, as
// a test below shows, while "-1,23" lets it in.
const char* kEverythingOn =
    R"({"success":true,"data":{"adConfig":{"rewardSwitch":"-1,23","bannerSwitch":"-1,23",)"
    R"("fullSwitch":"-1,23","interSwitch":"-1,23","splashSwitch":"-1,23"}}})";

// Both arguments are pasted in as raw JSON, so 30 arrives as a number and "45" with its quotes as
// a string. The first entry is the interval for full-screen ads, the second for inter ads. The
// banner window "8,8" lets no hour in, which keeps the banner call out of the counted lines, and
// evntSwitch "1" turns auto-play on.
std::string WithAutoPlay(const std::string& full, const std::string& inter) {
  return std::string(
             R"({"success":"True","data":{"adConfig":{"rewardSwitch":"-1,23","bannerSwitch":"8,8",)"
             R"("fullSwitch":"-1,23","interSwitch":"-1,23","splashSwitch":"0,0","evntSwitch":"1",)"
             R"("tbAdEvents":[{"dictValue":)") +
         full + R"(},{"dictValue":)" + inter + "}]}}}";
}

size_t CountOf(const Lines& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST_F(BridgeTest, WithoutTheServiceOnlyRewardedVideosGoOn) {
  engine::LogCapture log;
  ASSERT_TRUE(ads->NoServerBackend) << "the shipped default asks no service";
  backend.InitBackend();
  EXPECT_TRUE(backend.IsInit);
  EXPECT_TRUE(backend.IsRewardAdEnabled);
  EXPECT_FALSE(backend.IsBannerAdEnabled || backend.IsFullAdEnabled || backend.IsInterAdEnabled ||
               backend.IsSplashAdEnabled);
  EXPECT_TRUE(host.Journal().empty()) << "not even the channel is asked for";
  EXPECT_TRUE(log.Contains("InitBackend:True"));
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;

  // The host has to report a ready video, so that the request below can go through to the show
  // call.
  host.AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
  ads->ShowRewardedAd("1", game::ADType::GetBigFish, Recorder());
  EXPECT_EQ(Calls().back(), "callJava(ShowRewardVideoAd,1)");
  // A minute of frames, to catch a banner that would come late rather than at once.
  engine.RunSeconds(60, 0.5);
  EXPECT_EQ(CountOf(Calls(), "callJava(showBanner,10001)"), 0u);
}

TEST_F(BridgeTest, ServiceWithoutAHostSettingStaysOff) {
  engine::LogCapture log;
  // The service is wanted but no host is set, so initialising ends before the channel is asked for
  // and the journal stays empty.
  ads->NoServerBackend = false;
  backend.InitBackend();
  EXPECT_FALSE(backend.IsInit);
  EXPECT_TRUE(host.Journal().empty());
  EXPECT_TRUE(log.Contains("InitBackend:False"));
}

// --- Reply handling -------------------------------------------------------------------------------

TEST_F(BridgeTest, ReplyWithTheBannerOnShowsItOnce) {
  backend.OnConfigReply(kEverythingOn);
  EXPECT_TRUE(backend.IsInit && backend.IsRewardAdEnabled && backend.IsBannerAdEnabled &&
              backend.IsFullAdEnabled && backend.IsInterAdEnabled && backend.IsSplashAdEnabled);
  EXPECT_EQ(Calls(), Lines{"callJava(showBanner,10001)"});
  EXPECT_EQ(timers.Count(), 0u) << "no auto-play without the event switch";
}

TEST_F(BridgeTest, ReplyIsAppliedOnceAndNeverReEvaluated) {
  hour = 0;
  backend.OnConfigReply(R"({"success":true,"data":{"adConfig":{"rewardSwitch":"0,24",)"
                        R"("bannerSwitch":"0,24","fullSwitch":"0,24","interSwitch":"0,24",)"
                        R"("splashSwitch":"0,24"}}})");
  EXPECT_TRUE(backend.IsInit);
  EXPECT_FALSE(backend.IsRewardAdEnabled) << "00:00-00:59 is outside 0,24";
  // Hour 5 lies inside both windows, so the flag can only stay off because the second reply was
  // ignored.
  hour = 5;
  backend.OnConfigReply(kEverythingOn);
  EXPECT_FALSE(backend.IsRewardAdEnabled);
  EXPECT_TRUE(Calls().empty());
}

// The switches are read in turn: reward and banner come before the unreadable "soon" and stay on,
// while full and inter stay off. IsInit is set by then, but handling breaks off before the banner
// is shown and before the timers are made, although the reply asks for both.
TEST_F(BridgeTest, ABadWindowKeepsTheBannerAndAutoPlayFromRunning) {
  backend.OnConfigReply(
      R"({"success":true,"data":{"adConfig":{"rewardSwitch":"-1,23","bannerSwitch":"-1,23",)"
      R"("fullSwitch":"soon","interSwitch":"-1,23","splashSwitch":"-1,23","evntSwitch":"1",)"
      R"("tbAdEvents":[{"dictValue":30},{"dictValue":30}]}}})");
  EXPECT_TRUE(backend.IsInit && backend.IsRewardAdEnabled && backend.IsBannerAdEnabled);
  EXPECT_FALSE(backend.IsFullAdEnabled || backend.IsInterAdEnabled);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(timers.Count(), 0u);
}

TEST_F(BridgeTest, AutoPlayAsksAfterThirtySecondsOfGameTimeThenEveryThirty) {
  backend.OnConfigReply(WithAutoPlay("30", "\"45\""));
  EXPECT_FLOAT_EQ(backend.FullAdAutoPlayInterval, 30);
  EXPECT_FLOAT_EQ(backend.InterAdAutoPlayInterval, 45);
  EXPECT_FALSE(backend.IsBannerAdEnabled);
  const std::string full = "callJava(ShowFullScreen,0)", inter = "callJava(ShowInsert,0)";

  // The checks sit half a second off the due times, so rounding in the added-up 0.1 steps cannot
  // decide them. Full-screen ads are due at 30, 60 and 90 seconds, inter ads at 45 and 90.
  engine.RunSeconds(29.5, 0.1);
  EXPECT_EQ(CountOf(Calls(), full), 0u);
  engine.RunSeconds(1, 0.1);  // 30.5 s
  EXPECT_EQ(CountOf(Calls(), full), 1u);
  EXPECT_EQ(CountOf(Calls(), inter), 0u);
  engine.RunSeconds(30, 0.1);  // 60.5 s
  EXPECT_EQ(CountOf(Calls(), full), 2u);
  EXPECT_EQ(CountOf(Calls(), inter), 1u);

  // Game time, not real time: at double speed the next one comes after 15 real seconds.
  engine.SetTimeScale(2);
  engine.RunSeconds(15, 0.1);  // 90.5 s of game time
  EXPECT_EQ(CountOf(Calls(), full), 3u);
  EXPECT_EQ(CountOf(Calls(), inter), 2u);
}

TEST_F(BridgeTest, AutoPlayFiringWithItsKindOffShowsNothingButGoesOn) {
  backend.OnConfigReply(WithAutoPlay("30", "30"));
  // Switched off by hand after the timer was made, so the firing at 30 seconds finds its kind off.
  // The timer must survive that: the firing at 60 seconds, within the 61 run in all, shows the ad.
  backend.IsFullAdEnabled = false;
  engine.RunSeconds(31, 0.5);
  EXPECT_EQ(CountOf(Calls(), "callJava(ShowFullScreen,0)"), 0u);
  backend.IsFullAdEnabled = true;
  engine.RunSeconds(30, 0.5);
  EXPECT_EQ(CountOf(Calls(), "callJava(ShowFullScreen,0)"), 1u);
}

TEST_F(BridgeTest, IntervalsOfZeroAndBelowAreIgnored) {
  engine::LogCapture log;
  backend.OnConfigReply(WithAutoPlay("0", "-5"));
  EXPECT_EQ(timers.Count(), 0u);
  // A refused interval is not stored either: -5 leaves the field at 0.
  EXPECT_FLOAT_EQ(backend.FullAdAutoPlayInterval, 0);
  EXPECT_FLOAT_EQ(backend.InterAdAutoPlayInterval, 0);
  // A timer with an interval of 0 would be due in every frame, so a few frames are enough to
  // reveal one.
  engine.RunFrames(10, 1.0 / 60);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(log.Contains("not above zero"));

}

TEST_F(BridgeTest, OneUsableIntervalStillGetsItsTimer) {
  backend.OnConfigReply(WithAutoPlay("0", "20"));
  // The refused full-screen interval must not take the other with it; the only timer, at index 0,
  // carries the 20 seconds of the inter ad.
  ASSERT_EQ(timers.Count(), 1u);
  EXPECT_FLOAT_EQ(timers.IntervalOf(0), 20);
}

// --- Over HTTP ------------------------------------------------------------------------------------

class AdConfigServer : public BridgeTest {
 protected:
  AdConfigServer() {
    ads->NoServerBackend = false;
    ads->ConfigHost = server.Url("");
    // The space, '&' and '#' here and in the channel name would split or cut off the query if they
    // were sent unencoded.
    ads->ConfigGameId = "7 & #";
    ads->SetHttpTimeout(3s);
    host.AnswerString("GetChannelId", "play&store#1");
  }

  // Registers the handler and starts the server, so it has to be called before InitBackend. Each
  // request is recorded first, and the lock is released before the handler runs, so a handler that
  // waits does not block a test reading the record.
  void Serve(std::function<void(const httplib::Request&, httplib::Response&)> handler) {
    server.server().Get("/release/config/getAdConfig",
                        [this, handler](const httplib::Request& req, httplib::Response& res) {
                          {
                            std::lock_guard lock(mutex);
                            // The target keeps the encoded text as sent, while params holds the
                            // decoded values; the tests compare both.
                            targets.push_back(req.target);
                            params = req.params;
                          }
                          handler(req, res);
                        });
    server.Start();
  }

  // Runs frames until the reply has been handled (or a bound passes).
  bool RunUntilReplied(std::chrono::milliseconds limit = 5s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    // Bounded by real time, not game time, because the reply comes over a socket. The short sleep
    // gives the server's thread room to work.
    while (std::chrono::steady_clock::now() < until) {
      engine.Frame(1.0 / 60);
      // The log line is the sign that the reply, good or bad, has come in; one more frame is run
      // before the caller looks at the result.
      if (log.Contains("Quorvane")) {
        engine.Frame(1.0 / 60);
        return true;
      }
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  // Besides the flags, asks for a rewarded ad and expects the caller to hear AdFail at once. The
  // comparison is with the whole list heard, so call this once in a test.
  void ExpectAllOff() {
    EXPECT_FALSE(backend.IsInit);
    EXPECT_FALSE(backend.IsRewardAdEnabled || backend.IsBannerAdEnabled || backend.IsFullAdEnabled ||
                 backend.IsInterAdEnabled || backend.IsSplashAdEnabled);
    ads->ShowRewardedAd("1", game::ADType::MakeWine, Recorder());
    EXPECT_EQ(heard, Lines{"AdFail"});
    EXPECT_EQ(timers.Count(), 0u);
  }

  engine::LogCapture log;
  TestServer server;
  // Guards targets and params, which the server's thread writes and the test reads.
  std::mutex mutex;
  std::vector<std::string> targets;
  httplib::Params params;
};

TEST_F(AdConfigServer, OneRequestWithEncodedValuesAndTheReplyApplied) {
  Serve([](const httplib::Request&, httplib::Response& res) {
    res.set_content(kEverythingOn, "application/json");
  });
  backend.InitBackend();
  EXPECT_FALSE(backend.IsInit) << "the reply comes in a later frame";
  ASSERT_TRUE(RunUntilReplied());
  EXPECT_TRUE(backend.IsInit && backend.IsRewardAdEnabled && backend.IsBannerAdEnabled);
  EXPECT_EQ(CountOf(Calls(), "callJava(showBanner,10001)"), 1u);

  std::lock_guard lock(mutex);
  // Also proves that the request was not repeated.
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0],
            "/release/config/getAdConfig?gameId=7%20%26%20%23&channelId=play%26store%231"
            "&environment=1");
  EXPECT_EQ(params.size(), 3u);
  EXPECT_EQ(params.find("channelId")->second, "play&store#1");
  EXPECT_EQ(params.find("gameId")->second, "7 & #");
  EXPECT_TRUE(log.Contains("channelId:play&store#1"));
}

TEST_F(AdConfigServer, UnderNeedCloseAdTheRequestCarriesTheTestChannel) {
  ads->NeedCloseAd = true;
  Serve([](const httplib::Request&, httplib::Response& res) {
    res.set_content(kEverythingOn, "application/json");
  });
  backend.InitBackend();
  ASSERT_TRUE(RunUntilReplied());
  std::lock_guard lock(mutex);
  // The channel set up in the constructor must not show up here; the fixed name takes its place.
  EXPECT_EQ(params.find("channelId")->second, "Test");
  EXPECT_TRUE(host.Journal().empty()) << "neither the channel query nor the banner reach the host";
}

struct FailureCase {
  const char* name;
  int status;
  const char* body;
  bool slow;
};

class AdConfigFailure : public AdConfigServer, public ::testing::WithParamInterface<FailureCase> {};

// The timeout and status500 cases carry a body that reports success, so only the late reply or the
// status can be what keeps the kinds off.
TEST_P(AdConfigFailure, LeavesEveryKindOffAndTheGameGoesOn) {
  const FailureCase& c = GetParam();
  // Replaces the constructor's 3 seconds, so the slow case gives up long before the 3 second hold
  // ends.
  ads->SetHttpTimeout(200ms);
  Serve([this, c](const httplib::Request&, httplib::Response& res) {
    if (c.slow) server.Hold(3s);
    res.status = c.status;
    res.set_content(c.body, "application/json");
  });
  backend.InitBackend();
  ASSERT_TRUE(RunUntilReplied());
  ExpectAllOff();
  // Frames after the failure show that the game keeps running.
  engine.RunSeconds(1);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, AdConfigFailure,
    ::testing::Values(FailureCase{"timeout", 200, "{\"success\":true}", true},
                      FailureCase{"status500", 500, "{\"success\":true}", false},
                      FailureCase{"notJson", 200, "<html>busy</html>", false},
                      FailureCase{"emptyBody", 200, "", false},
                      FailureCase{"successFalse", 200, "{\"success\":false}", false},
                      FailureCase{"noSuccess", 200, "{\"data\":{}}", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdConfigServer, ConnectionRefusedLeavesEveryKindOff) {
  server.Start();
  // Started and stopped again, so the address is a real one but the connection is refused rather
  // than timing out.
  server.Stop();  // nothing listens on its port any more
  backend.InitBackend();
  ASSERT_TRUE(RunUntilReplied());
  EXPECT_TRUE(log.Contains("Quorvane error:"));
  ExpectAllOff();
}

}  // namespace
