// The advert bridge inside the running game: the boot scene's advert object, the start's step
// event and switch request, the first scene's event, and auto-play on the game's timers.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/http/test_server.h"
#include "engine/json/json.h"
#include "engine/log.h"
#include "game/bridge/ad_backend_manager.h"
#include "game/bridge/ad_manager.h"
#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/frame/simple_pool.h"
#include "game/frame/startup_failure.h"
#include "game/frame/timer_manager.h"

namespace {

using namespace game;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

struct AdvertStartup : ::testing::Test {
  void TearDown() override {
    // The engine lets go of the host before the application is destroyed, so shutdown makes no
    // calls into it. `app` is null when a test never booted.
    if (app) app->Engine().SetHost(nullptr);
    app.reset();
  }

  // Boots the shipped content with the scripted host; `configure` runs before the game starts.
  void Boot(const std::function<void(AdManager&)>& configure = {}) {
    // The order matters: the application boots the scene, the host is attached to its inbox,
    // `configure` changes the advert object, and only then does the game start and read those
    // settings.
    ApplicationOptions o;
    o.inMemoryStore = true;
    o.frameSeconds = 0.25;
    app = std::make_unique<Application>(o);
    ASSERT_TRUE(app->Boot()) << app->Error();
    host = std::make_unique<engine::ScriptedHost>(app->Engine().hostInbox());
    // From here on the journal records the calls, so the host must be attached before the start
    // sends its first step event.
    app->Engine().SetHost(host.get());
    ASSERT_NE(AdManager::Instance(), nullptr) << "the boot scene carries the advert object";
    if (configure) configure(*AdManager::Instance());
    ASSERT_TRUE(app->RunUntilGameStarts(600)) << StartupFailure::Message();
  }

  Lines Trace() const {
    Lines out;
    for (const engine::HostCall& call : host->Journal()) {
      // Unlike a list of event ids, this keeps the whole analytics JSON, so the tests can also
      // check the values sent.
      if (call.method == engine::ScriptedHost::kAnalyticsMethod)
        out.push_back(engine::json::Dump(engine::json::Json::parse(call.args.at(0))));
      else
        out.push_back(call.ToString());
    }
    return out;
  }

  std::unique_ptr<Application> app;
  std::unique_ptr<engine::ScriptedHost> host;
};

TEST_F(AdvertStartup, GameStartSendsItsStepAndTurnsRewardedVideosOnWithoutTheService) {
  engine::LogCapture log;
  Boot();
  const Lines trace = Trace();
  // The fixed positions below are read only once the trace is known to hold at least five entries.
  ASSERT_GE(trace.size(), 5u);
  EXPECT_EQ(trace[0], R"({"step":"10006","eventId":"PelmoraStep"})") << "the loading screen's first start";
  EXPECT_EQ(trace[1], "GetVersionCode()");  // the profile's version check
  EXPECT_EQ(trace[2], R"({"step":"10008","eventId":"PelmoraStep"})");
  EXPECT_EQ(trace[3], "IsEnableGMTool()");  // the main HUD's developer button
  EXPECT_EQ(trace[4], R"({"totalGold":"60","sceneId":"1","eventId":"EnterGameScene"})");
  EXPECT_TRUE(log.Contains("InitBackend:True"));
  EXPECT_FALSE(log.Contains("Quorvane")) << "no request with the shipped settings";

  // With no service to ask, the switches still count as initialised, but only rewarded videos are
  // on; banner, full-screen and inter adverts stay off.
  const AdBackendManager& switches = AdBackendManager::Instance();
  EXPECT_TRUE(switches.IsInit && switches.IsRewardAdEnabled);
  EXPECT_FALSE(switches.IsBannerAdEnabled || switches.IsFullAdEnabled || switches.IsInterAdEnabled);

  // A requester's video, answered by the host a few frames later, on the main thread.
  host->AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
  // The two answers are due 2 and 3 frames after the video call, so the ten frames run below cover
  // both.
  host->QueueScript("callJava", "ShowRewardVideoAd",
                    {{"AdManager", AdManager::kShowRewardResult, "AdShow", 2},
                     {"AdManager", AdManager::kShowRewardResult, "AdSuccess", 3}});
  Lines heard;
  AdManager::Instance()->ShowRewardedAd("1", ADType::GetBigFish,
                                        [&](const std::string& t) { heard.push_back(t); });
  for (int i = 0; i < 10; ++i) app->Frame();
  EXPECT_EQ(heard, (Lines{"AdShow", "AdSuccess"}));
}

TEST_F(AdvertStartup, SwitchesFromTheServiceAndAutoPlayOnGameTime) {
  ladle_test::TestServer server;
  // The request handler runs on a server thread while the test reads `target` on its own, so both
  // sides take this lock.
  std::mutex mutex;
  std::string target;
  server.server().Get("/release/config/getAdConfig", [&](const httplib::Request& req, httplib::Response& res) {
    {
      std::lock_guard lock(mutex);
      target = req.target;
    }
    // "-1,23" is on at every hour and "8,8" at none, so the result does not depend on the time of
    // day the test runs. The two intervals are both 30, one as text and one as a number.
    res.set_content(
        R"({"success":true,"data":{"adConfig":{"rewardSwitch":"-1,23","bannerSwitch":"-1,23",)"
        R"("fullSwitch":"-1,23","interSwitch":"8,8","splashSwitch":"-1,23","evntSwitch":"1",)"
        R"("tbAdEvents":[{"dictValue":"30"},{"dictValue":30}]}}})",
        "application/json");
  });
  server.Start();
  engine::LogCapture log;
  // `host` can be used inside this function because Boot creates it before calling `configure`.
  // The channel answer has to be ready before the game start builds its request.
  Boot([&](AdManager& ads) {
    ads.NoServerBackend = false;
    ads.ConfigHost = server.Url("");
    ads.ConfigGameId = "12";
    host->AnswerString("GetChannelId", "store");
  });
  // The reply comes over a real connection, so the wait is bounded by the wall clock, five
  // seconds, and not by game time. Frames must keep running meanwhile for the reply to be applied.
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (!AdBackendManager::Instance().IsInit && std::chrono::steady_clock::now() < until) {
    app->Frame();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(AdBackendManager::Instance().IsInit);
  {
    std::lock_guard lock(mutex);
    // gameId comes from ConfigGameId and channelId from the host's GetChannelId answer.
    EXPECT_EQ(target, "/release/config/getAdConfig?gameId=12&channelId=store&environment=1");
  }
  EXPECT_TRUE(AdBackendManager::Instance().IsBannerAdEnabled);
  EXPECT_FALSE(AdBackendManager::Instance().IsInterAdEnabled);
  // The trace is rebuilt on every call, so each count covers the whole run up to that moment.
  auto count = [&](const std::string& line) {
    const Lines t = Trace();
    return std::count(t.begin(), t.end(), line);
  };
  // The banner is shown once when its switch comes on, with the same default argument that
  // ShowBanner() sends.
  EXPECT_EQ(count("callJava(showBanner,10001)"), 1);

  // Intervals are measured from about here. With 30 seconds between adverts, none may have gone
  // out at 29, and by 61 those due at 30 and 60 have, which makes two.
  const double replied = app->CurrentGame()->GameTime;
  while (app->CurrentGame()->GameTime < replied + 29) app->Frame();
  EXPECT_EQ(count("callJava(ShowFullScreen,0)"), 0);
  while (app->CurrentGame()->GameTime < replied + 61) app->Frame();
  EXPECT_EQ(count("callJava(ShowFullScreen,0)"), 2);
  EXPECT_EQ(count("callJava(ShowInsert,0)"), 0) << "its kind is off; its timer fires to no effect";
}

}  // namespace
