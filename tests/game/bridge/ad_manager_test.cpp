/*
 * Drives AdManager through the BridgeTest fixture, with a scripted host in place of the platform,
 * and compares what the host was sent with what the caller heard. A rewarded request passes the
 * switches and a readiness question, then stays pending until a success or failure answer ends it.
 * Answers arrive either through the host inbox, which needs a frame to deliver them, or straight
 * through HandleShowReawrdResult, which acts at once. Full-screen adverts, the remaining kinds and
 * the host queries follow with their own switch and fallback rules.
 */
#include "game/bridge/ad_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "bridge_fixture.h"
#include "engine/log.h"

namespace {

using game::ADType;
using ladle_test::BridgeTest;
using Lines = std::vector<std::string>;

// The text is addressed to the receiver "AdManager" and is due `afterFrames` frames after the call
// that triggers it, one by default.
engine::HostReply Answer(const std::string& text, int afterFrames = 1) {
  return engine::HostReply{"AdManager", game::AdManager::kShowRewardResult, text, afterFrames};
}

// The journal in one list: calls as "method(args)", analytics as "event:<eventId>".
Lines Trace(const engine::ScriptedHost& host) {
  Lines out;
  for (const engine::HostCall& call : host.Journal()) {
    if (call.method == engine::ScriptedHost::kAnalyticsMethod) {
      // Analytics calls carry a single JSON argument. Only its eventId is kept, so order can be
      // compared without the other fields; "?" marks an event that has none.
      out.push_back("event:" + engine::json::Json::parse(call.args.at(0)).value("eventId", "?"));
    } else {
      out.push_back(call.ToString());
    }
  }
  return out;
}

// --- Rewarded requests ----------------------------------------------------------------------------

struct RewardCase {
  const char* name;
  bool configured;
  bool rewardOn;
  bool needCloseAd;
  std::optional<bool> ready;  // the host's readiness answer; nullopt: it gives none
  Lines trace;
  Lines heard;  // before the call returns
  bool pending;
};

// BridgeTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class RewardedRequest : public BridgeTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedRequest, FollowsTheSwitchesAndTheHostsReadiness) {
  const RewardCase& c = GetParam();
  backend.IsInit = c.configured;
  backend.IsRewardAdEnabled = c.rewardOn;
  ads->NeedCloseAd = c.needCloseAd;
  // With nullopt no answer is registered, which leaves the host silent instead of saying no.
  if (c.ready) host.AnswerBool("CallJavaDirect", "IsAdRewardReady", *c.ready);

  ads->ShowRewardedAd("1", ADType::GetBigFish, Recorder());
  EXPECT_EQ(Trace(host), c.trace);
  EXPECT_EQ(heard, c.heard);
  EXPECT_EQ(ads->HasPendingReward(), c.pending);

  engine.RunFrames(5, 1.0 / 60);  // nothing arrives later on its own
  EXPECT_EQ(heard, c.heard);
}

// The reward switch is looked at before NeedCloseAd, so "switchOffNeedCloseAd" still fails, only
// without an event. With the switch on, NeedCloseAd grants the reward without asking the host,
// even though ready is false. An unanswered readiness question counts as not ready: a load is
// asked for and the caller fails at once. Only a video that was really sent leaves a request
// pending.
INSTANTIATE_TEST_SUITE_P(
    Paths, RewardedRequest,
    ::testing::Values(
        RewardCase{"notConfigured", false, true, false, true, {"event:AdFail"}, {"AdFail"}, false},
        RewardCase{"switchOff", true, false, false, true, {"event:AdFail"}, {"AdFail"}, false},
        RewardCase{"switchOffNeedCloseAd", true, false, true, true, {}, {"AdFail"}, false},
        RewardCase{"needCloseAd", true, true, true, false, {}, {"AdSuccess"}, false},
        RewardCase{"notReady", true, true, false, false,
                   {"event:AdRequest", "CallJavaDirect(IsAdRewardReady)", "callJava(LoadRewardAd,0)"},
                   {"AdFail"}, false},
        RewardCase{"readinessUnanswered", true, true, false, std::nullopt,
                   {"event:AdRequest", "CallJavaDirect(IsAdRewardReady)", "callJava(LoadRewardAd,0)"},
                   {"AdFail"}, false},
        RewardCase{"ready", true, true, false, true,
                   {"event:AdRequest", "CallJavaDirect(IsAdRewardReady)",
                    "callJava(ShowRewardVideoAd,1)"},
                   {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// SwitchOn is not called, so the request meets the fixture's initial switched-off state. The event
// takes LevelID from the first argument and adPoint from the advert type, here 10016 for
// SonicWave.
TEST_F(BridgeTest, SwitchedOffFailureCarriesCode200AndTheRequest) {
  ads->ShowRewardedAd("2", ADType::SonicWave, Recorder());
  const auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(engine::json::Dump(events[0]),
            R"({"adPoint":"10016","eventId":"AdFail","LevelID":"2","errCode":"200","errMsg":""})");
}

// Without a callback, a switched-off request does not even report the AdFail event that the same
// request with a callback would.
TEST_F(BridgeTest, SwitchedOffWithoutCallbackDoesNothing) {
  ads->ShowRewardedAd("1", ADType::MakeWine, nullptr);
  EXPECT_TRUE(host.Journal().empty());
}

TEST_F(BridgeTest, HostAnswersReachTheCallbackOnTheMainThreadFramesLater) {
  SwitchOn(true);
  host.AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
  // The three answers are queued when the video call is made and come due after 1, 2 and 3 frames.
  host.QueueScript("callJava", "ShowRewardVideoAd",
                   {Answer("AdShow"), Answer("AdClick", 2), Answer("AdSuccess", 3)});
  const auto mainThread = std::this_thread::get_id();
  bool allOnMain = true;
  ads->ShowRewardedAd("1", ADType::SummerPlay, [&](const std::string& token) {
    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    heard.push_back(token);
  });
  // Nothing may be heard from inside the request itself, even though the host has its answers
  // lined up already.
  EXPECT_TRUE(heard.empty());
  engine.RunFrames(1, 1.0 / 60);  // one held frame: not yet
  EXPECT_TRUE(heard.empty());
  engine.RunFrames(1, 1.0 / 60);
  EXPECT_EQ(heard, Lines{"AdShow"});
  // Ten frames are more than the remaining delays need, so a repeated or stray answer would show
  // up in the comparison as well.
  engine.RunFrames(10, 1.0 / 60);
  EXPECT_EQ(heard, (Lines{"AdShow", "AdClick", "AdSuccess"}));
  EXPECT_TRUE(allOnMain);
  EXPECT_FALSE(ads->HasPendingReward());
  EXPECT_EQ(Trace(host), (Lines{"event:AdRequest", "CallJavaDirect(IsAdRewardReady)",
                                "callJava(ShowRewardVideoAd,1)", "event:AdShow", "event:AdClick",
                                "event:AdSuccess"}));
  // Each event repeats the place and level of the request it belongs to, since the host's answers
  // are bare tokens without them.
  for (const auto& e : Events()) {
    EXPECT_EQ(e["adPoint"], "10009");
    EXPECT_EQ(e["LevelID"], "1");
  }
}

// --- Answers --------------------------------------------------------------------------------------

struct AnswerCase {
  const char* name;
  Lines answers;
  Lines heard;
  Lines events;           // after the request's own "AdRequest"
  // Null skips the error check, while "" demands an empty code. "failThenSuccess" uses null
  // although it expects an AdFail event.
  const char* errCode;    // of the last "AdFail" event, when one is expected
  const char* errMsg;
  bool pending;
};

class RewardAnswers : public BridgeTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RewardAnswers, AreReportedAndPassedOnUntilTheRequestEnds) {
  const AnswerCase& c = GetParam();
  SwitchOn(true);
  host.AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
  ads->ShowRewardedAd("3", ADType::UnlockSkin, Recorder());
  // All answers are posted before the single frame runs, so they are delivered together and in
  // order. A later one can therefore meet a request that an earlier one has just ended.
  for (const std::string& a : c.answers) engine.hostInbox().Post("AdManager", game::AdManager::kShowRewardResult, a);
  engine.RunFrames(1, 1.0 / 60);

  EXPECT_EQ(heard, c.heard);
  Lines ids = EventIds();
  ASSERT_FALSE(ids.empty());
  // The first event is the request's own AdRequest; dropping it leaves just those caused by the
  // answers.
  ids.erase(ids.begin());
  EXPECT_EQ(ids, c.events);
  if (c.errCode) {
    const auto last = Events().back();
    EXPECT_EQ(last["errCode"], c.errCode);
    EXPECT_EQ(last["errMsg"], c.errMsg);
  }
  EXPECT_EQ(ads->HasPendingReward(), c.pending);
}

// A failure is split at "|" into token, code and message, and the callback hears only the token:
// "AdFail|3|no fill" gives code 3 and message "no fill". With a fourth part, both code and message
// stay empty. An empty text is ignored, and an unknown token is passed on without an event.
// Neither of them ends the request, nor do AdShow and AdClick; only AdSuccess and AdFail do.
INSTANTIATE_TEST_SUITE_P(
    Texts, RewardAnswers,
    ::testing::Values(
        AnswerCase{"failAlone", {"AdFail"}, {"AdFail"}, {"AdFail"}, "", "", false},
        AnswerCase{"failCode", {"AdFail|3"}, {"AdFail"}, {"AdFail"}, "3", "", false},
        AnswerCase{"failCodeMessage", {"AdFail|3|no fill"}, {"AdFail"}, {"AdFail"}, "3", "no fill", false},
        AnswerCase{"failThreeMore", {"AdFail|3|no fill|x"}, {"AdFail"}, {"AdFail"}, "", "", false},
        AnswerCase{"emptyText", {""}, {}, {}, nullptr, nullptr, true},
        AnswerCase{"unknownToken", {"Rewarded"}, {"Rewarded"}, {}, nullptr, nullptr, true},
        AnswerCase{"showThenClick", {"AdShow", "AdClick"}, {"AdShow", "AdClick"}, {"AdShow", "AdClick"},
                   nullptr, nullptr, true},
        // An answer after the request ended grants nothing and is not reported.
        AnswerCase{"duplicateSuccess", {"AdSuccess", "AdSuccess"}, {"AdSuccess"},
                   {"AdSuccess"}, nullptr, nullptr, false},
        AnswerCase{"failThenSuccess", {"AdFail|1", "AdSuccess"}, {"AdFail"}, {"AdFail"},
                   nullptr, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With no request pending, an answer is dropped before it is reported, so even the events are
// missing from the journal.
TEST_F(BridgeTest, AnswerBeforeAnyRequestIsDropped) {
  for (const char* a : {"AdSuccess", "AdFail|1|x", "AdShow"}) ads->HandleShowReawrdResult(a);
  EXPECT_TRUE(host.Journal().empty());
}

TEST_F(BridgeTest, LateAnswerForAnEndedRequestDoesNotReachTheNextOne) {
  SwitchOn(true);
  host.AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
  Lines first, second;
  ads->ShowRewardedAd("1", ADType::GetBigFish, [&](const std::string& t) { first.push_back(t); });
  ads->HandleShowReawrdResult("AdSuccess");
  // The count is taken after the first success, so any growth would come from the duplicate alone.
  const size_t reported = Events().size();
  ads->HandleShowReawrdResult("AdSuccess");  // duplicate while nothing is pending
  EXPECT_EQ(Events().size(), reported) << "a late success granted nothing and is not recorded";
  ads->ShowRewardedAd("1", ADType::MakeWine, [&](const std::string& t) { second.push_back(t); });
  ads->HandleShowReawrdResult("AdShow");
  EXPECT_EQ(first, Lines{"AdSuccess"});
  EXPECT_EQ(second, Lines{"AdShow"});
}

// The manager has to let go of the ended request before it calls back. If it cleared the request
// afterwards, it would wipe out the one the callback has just opened.
TEST_F(BridgeTest, ACallbackMayAskAgainFromInsideItsFailure) {
  SwitchOn(true);
  host.AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
  int asked = 0;
  std::function<void(const std::string&)> retry = [&](const std::string& token) {
    heard.push_back(token);
    // `asked` limits the retry to the first failure. The function captures itself by reference, so
    // `retry` has to outlive both requests.
    if (token == "AdFail" && ++asked == 1) ads->ShowRewardedAd("1", ADType::FirePlay, retry);
  };
  ads->ShowRewardedAd("1", ADType::FirePlay, retry);
  ads->HandleShowReawrdResult("AdFail");
  EXPECT_TRUE(ads->HasPendingReward()) << "the new request stays open";
  ads->HandleShowReawrdResult("AdSuccess");
  EXPECT_EQ(heard, (Lines{"AdFail", "AdSuccess"}));
}

TEST_F(BridgeTest, NeedCloseAdSetAfterTheVideoWasSentStillPassesAnswersButDropsEvents) {
  SwitchOn(true);
  host.AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
  ads->ShowRewardedAd("1", ADType::BigEater, Recorder());
  // Clearing the journal removes what the request itself sent, so the emptiness check below covers
  // only the answer.
  host.ClearJournal();
  ads->NeedCloseAd = true;
  ads->HandleShowReawrdResult("AdSuccess");
  EXPECT_EQ(heard, Lines{"AdSuccess"});
  EXPECT_TRUE(host.Journal().empty());
}

// A method name the object does not handle leaves a line in the log and keeps the receiver
// registered, so later messages can still arrive.
TEST_F(BridgeTest, UnknownInboxMethodIsRefused) {
  engine::LogCapture log;
  engine.hostInbox().Post("AdManager", "HandleSomethingElse", "x");
  engine.RunFrames(1, 1.0 / 60);
  EXPECT_TRUE(engine.hostInbox().HasReceiver("AdManager"));
  EXPECT_FALSE(log.Lines().empty());
}

// --- Full-screen adverts ----------------------------------------------------------------------------

struct FullCase {
  const char* name;
  bool on;
  bool needCloseAd;
  bool ready;
  Lines trace;
  // At most one of these two is true in a case. If both are false the caller is not told of a
  // close at all, as when the advert is not ready.
  bool closedAtOnce;
  bool closedByFinish;
};

class FullScreenAd : public BridgeTest, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullScreenAd, ClosesOnceWhenItShouldClose) {
  const FullCase& c = GetParam();
  // The first argument of SwitchOn is the rewarded switch and the second the full-screen one;
  // rewarded stays off here to show that the two are independent.
  SwitchOn(false, c.on);
  ads->NeedCloseAd = c.needCloseAd;
  host.AnswerBool("CallJavaDirect", "IsFullScreenReady", c.ready);
  int closed = 0;
  ads->ShowFullScreenAd("2", ADType::WineTime, [&] { ++closed; });
  EXPECT_EQ(Trace(host), c.trace);
  EXPECT_EQ(closed, c.closedAtOnce ? 1 : 0);
  engine.hostInbox().Post("AdManager", game::AdManager::kFullScreenFinish, "");
  // The second finish must find no callback left, or the caller would be told twice that the
  // advert closed.
  engine.hostInbox().Post("AdManager", game::AdManager::kFullScreenFinish, "again");
  engine.RunFrames(1, 1.0 / 60);
  EXPECT_EQ(closed, (c.closedAtOnce || c.closedByFinish) ? 1 : 0);
}

// Switched off or under NeedCloseAd, the caller is told of the close at once and the host hears
// nothing. When not ready, a load is asked for and the posted finish does not trigger the
// callback. When ready, the show call goes out before its AdRequest event, the reverse of a
// rewarded request, and the close waits for the finish.
INSTANTIATE_TEST_SUITE_P(
    Paths, FullScreenAd,
    ::testing::Values(
        FullCase{"off", false, false, true, {}, true, false},
        FullCase{"notReady", true, false, false,
                 {"CallJavaDirect(IsFullScreenReady)", "callJava(LoadFullScreenAd,0)"}, false, false},
        FullCase{"ready", true, false, true,
                 {"CallJavaDirect(IsFullScreenReady)", "callJava(ShowFullScreen,2)", "event:AdRequest"},
                 false, true},
        FullCase{"needCloseAd", true, true, false, {}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The event carries level 7 and adPoint 10007 from the earlier rewarded call, not the "2" and
// WineTime passed to the full-screen one. A rewarded request is remembered even when its switch is
// off and it has no callback.
TEST_F(BridgeTest, FullScreenRequestReportsTheLastRewardedScene) {
  SwitchOn(false, true);
  host.AnswerBool("CallJavaDirect", "IsFullScreenReady", true);
  ads->ShowRewardedAd("7", ADType::GetBigFish, nullptr);  // off: remembered only
  ads->ShowFullScreenAd("2", ADType::WineTime, nullptr);
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(engine::json::Dump(Events()[0]), R"({"adPoint":"10007","eventId":"AdRequest","LevelID":"7"})");
}

// --- Other kinds ----------------------------------------------------------------------------------

struct KindCase {
  const char* name;
  std::function<void(game::AdManager&)> call;
  // A pointer to the one backend flag that governs this call, so the loop can switch on just that
  // kind.
  bool game::AdBackendManager::*kind;
  const char* sent;
};

TEST_F(BridgeTest, OtherKindsSendTheirOneMessageOnlyWhenOn) {
  using B = game::AdBackendManager;
  const std::vector<KindCase> cases = {
      {"insert", [](auto& a) { a.ShowInsertAd("2"); }, &B::IsInterAdEnabled, "callJava(ShowInsert,2)"},
      {"banner", [](auto& a) { a.ShowBannerAd("3"); }, &B::IsBannerAdEnabled, "callJava(showBanner,3)"},
      {"bannerDefault", [](auto& a) { a.ShowBanner(); }, &B::IsBannerAdEnabled,
       "callJava(showBanner,10001)"},
      {"hideBanner", [](auto& a) { a.HideBannerAd(); }, &B::IsBannerAdEnabled, "callJava(HideBanner,0)"},
      {"autoFull", [](auto& a) { a.AutoPlayFullAd(); }, &B::IsFullAdEnabled, "callJava(ShowFullScreen,0)"},
      {"autoInter", [](auto& a) { a.AutoPlayInterAd(); }, &B::IsInterAdEnabled, "callJava(ShowInsert,0)"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // This has to undo the previous case, which left its own flag on and IsInit false. "banner",
    // "bannerDefault" and "hideBanner" share one flag, so a leftover would let the first call
    // through.
    SwitchOn(true);  // other kinds on are not enough
    host.ClearJournal();
    c.call(*ads);
    EXPECT_TRUE(host.Journal().empty());

    backend.*c.kind = true;
    c.call(*ads);
    EXPECT_EQ(Trace(host), Lines{c.sent});

    host.ClearJournal();
    ads->NeedCloseAd = true;
    c.call(*ads);
    EXPECT_TRUE(host.Journal().empty());
    ads->NeedCloseAd = false;

    // The kind's flag is still on here, so the silence shows that IsInit is needed as well.
    backend.IsInit = false;  // read before any reply was applied
    c.call(*ads);
    EXPECT_TRUE(host.Journal().empty());
  }
}

// --- Host queries ---------------------------------------------------------------------------------

TEST_F(BridgeTest, QueriesAskTheHostOrFallBack) {
  // Set to 41 while the host answers 42, so the two sources of the game version can be told apart.
  ads->profileVersion = [] { return 41; };
  host.AnswerString("GetChannelId", "google&x=1");
  host.AnswerInt("GetVersionCode", 42);
  host.AnswerBool("IsEnableGMTool", false);
  host.AnswerBool("CallJavaDirect", "IsFullScreenReady", true);
  // The channel text comes back exactly as the host gave it, with "&" and "=" unescaped.
  EXPECT_EQ(ads->GetChannelId(), "google&x=1");
  EXPECT_EQ(ads->GetGameVersion(), 42);
  EXPECT_FALSE(ads->IsEnableGMTool());
  EXPECT_TRUE(ads->IsFullScreenReady());
  EXPECT_FALSE(ads->IsRewardADReady());  // no answer
  EXPECT_EQ(Trace(host), (Lines{"GetChannelId()", "GetVersionCode()", "IsEnableGMTool()",
                                "CallJavaDirect(IsFullScreenReady)",
                                "CallJavaDirect(IsAdRewardReady)"}));

  // A host with no answers set stands for silence: the channel becomes empty, the version falls
  // back to the profile's 41 and the developer tools read as off.
  engine::ScriptedHost silent(engine.hostInbox());
  engine.SetHost(&silent);
  EXPECT_EQ(ads->GetChannelId(), "");
  EXPECT_EQ(ads->GetGameVersion(), 41);
  EXPECT_FALSE(ads->IsEnableGMTool()) << "the developer tools stay hidden unless asked for";
  // The fixture's host goes back in before `silent` leaves scope, so the engine does not keep a
  // pointer to a destroyed host.
  engine.SetHost(&host);
}

// Under NeedCloseAd the version comes from the profile and both kinds of video read as ready,
// though the host has been given no answers.
TEST_F(BridgeTest, UnderNeedCloseAdQueriesAnswerFixedValuesWithoutTheHost) {
  ads->NeedCloseAd = true;
  ads->profileVersion = [] { return 17; };
  EXPECT_EQ(ads->GetChannelId(), "Test");
  EXPECT_EQ(ads->GetGameVersion(), 17);
  EXPECT_TRUE(ads->IsEnableGMTool());
  EXPECT_TRUE(ads->IsRewardADReady());
  EXPECT_TRUE(ads->IsFullScreenReady());
  EXPECT_TRUE(host.Journal().empty());
}

TEST_F(BridgeTest, WithoutAHostEveryKindFailsQuietly) {
  engine.SetHost(nullptr);
  // Every kind is switched on, so each quiet outcome below comes from the missing host and not
  // from a switch.
  SwitchOn(true, true, true, true);
  int closed = 0;
  ads->ShowRewardedAd("1", ADType::GetBigFish, Recorder());
  ads->ShowFullScreenAd("1", ADType::GetBigFish, [&] { ++closed; });
  ads->ShowBanner();
  ads->SendGameStep(10008);
  // No host means no readiness answer, which counts as not ready, so the rewarded caller still
  // hears its failure right away.
  EXPECT_EQ(heard, Lines{"AdFail"});
  EXPECT_EQ(closed, 0);  // not ready: loading was asked for, the close waits for a shown advert
  EXPECT_EQ(ads->GetChannelId(), "");
  EXPECT_FALSE(ads->IsEnableGMTool());
}

}  // namespace
