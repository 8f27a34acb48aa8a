/*
 * Checks ScriptedHost, which plays the platform host: calls get prepared answers, are kept in a
 * journal, and can set off replies that reach receivers through a HostInbox. The first fixture
 * joins a host to an inbox, and its Frame ticks the host and then delivers, so that replies end up
 * in got_. The second gives a test its own folder, where the events passed to SendAdEvent become
 * lines of analytics.jsonl if the host was built with a folder.
 */
#include "engine/host/scripted_host.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/log.h"

using namespace engine;

namespace {

class ScriptedHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Accepts whatever method it is sent, so got_ shows exactly what was delivered to AdManager
    // and in what order.
    inbox_.Register("AdManager", [this](const std::string& method, const std::string& text) {
      got_.push_back(method + ":" + text);
      return true;
    });
  }
  // The inbound step of one frame: the host's tick, then delivery.
  void Frame() {
    // The tick has to come first: a reply it releases into the inbox is then delivered in the same
    // frame instead of one frame later.
    host_.Tick();
    inbox_.Deliver();
  }

  // Members are built in declaration order, and host_ is built from inbox_, so inbox_ has to stand
  // before it.
  HostInbox inbox_;
  ScriptedHost host_{inbox_};
  std::vector<std::string> got_;
};

TEST_F(ScriptedHostTest, AnswersByMethodAndFirstArgument) {
  // An answer without an argument is the fallback for the method; one that names a first argument
  // wins over it. So IsAdRewardReady gives true below, while IsFullScreenReady falls back to
  // false.
  host_.AnswerBool("CallJavaDirect", false);
  host_.AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
  host_.AnswerString("GetChannelId", "googleplay");
  host_.AnswerInt("GetVersionCode", 42);
  host_.AnswerBool("IsEnableGMTool", false);

  EXPECT_EQ(host_.CallBool("CallJavaDirect", {"IsAdRewardReady"}), true);
  EXPECT_EQ(host_.CallBool("CallJavaDirect", {"IsFullScreenReady"}), false);
  EXPECT_EQ(host_.CallString("GetChannelId"), "googleplay");
  EXPECT_EQ(host_.CallInt("GetVersionCode"), 42);
  EXPECT_EQ(host_.CallBool("IsEnableGMTool"), false);

  host_.AnswerBool("CallJavaDirect", "IsFullScreenReady", true);  // readiness changes over a run
  EXPECT_EQ(host_.CallBool("CallJavaDirect", {"IsFullScreenReady"}), true);
}

TEST_F(ScriptedHostTest, UnansweredOrWrongKindFailsAndIsLogged) {
  host_.AnswerInt("GetVersionCode", 7);
  LogCapture log;
  // A failed call gives nullopt, which a caller can tell apart from an answer of false or zero.
  EXPECT_EQ(host_.CallString("GetChannelId"), std::nullopt);
  EXPECT_TRUE(log.Contains("no answer for GetChannelId()"));
  // The answer 7 was given as an int and is not converted to a bool; asking for the wrong kind
  // fails like a missing answer, but with its own message.
  EXPECT_EQ(host_.CallBool("GetVersionCode"), std::nullopt);
  EXPECT_TRUE(log.Contains("the answer for GetVersionCode() is of another kind"));
}

TEST_F(ScriptedHostTest, JournalKeepsEveryCallInOrder) {
  host_.AnswerBool("CallJavaDirect", true);
  host_.CallBool("CallJavaDirect", {"IsAdRewardReady"});
  host_.Call("callJava", {"ShowRewardVideoAd", "1"});
  // No answer was set for this method, yet the failed call is journalled like the others.
  host_.CallString("GetChannelId");
  host_.Call("callJava", {"HideBanner", "0"});
  EXPECT_EQ(host_.JournalLines(),
            (std::vector<std::string>{"CallJavaDirect(IsAdRewardReady)",
                                      "callJava(ShowRewardVideoAd,1)", "GetChannelId()",
                                      "callJava(HideBanner,0)"}));
  // An entry also keeps the kind of result that was asked for, so the unanswered GetChannelId call
  // still shows kString.
  EXPECT_EQ(host_.Journal()[0].returns, HostCall::Returns::kBool);
  EXPECT_EQ(host_.Journal()[2].returns, HostCall::Returns::kString);
  EXPECT_EQ(host_.Journal()[3].args, (HostArgs{"HideBanner", "0"}));
  host_.ClearJournal();
  EXPECT_TRUE(host_.Journal().empty());
}

TEST_F(ScriptedHostTest, ScriptedRepliesArriveAtTheirFrames) {
  // The last value of a reply is its delay in frames. With 0 it arrives in the first Frame after
  // the call, with 2 in the third, so the second Frame below brings nothing new.
  host_.QueueScript("callJava", "ShowRewardVideoAd",
                    {{"AdManager", "HandleShowReawrdResult", "AdShow", 0},
                     {"AdManager", "HandleShowReawrdResult", "AdClick", 0},
                     {"AdManager", "HandleShowReawrdResult", "AdSuccess", 2}});
  host_.Call("callJava", {"ShowRewardVideoAd", "1"});
  EXPECT_TRUE(got_.empty());  // nothing runs inside the call
  Frame();
  EXPECT_EQ(got_, (std::vector<std::string>{"HandleShowReawrdResult:AdShow",
                                            "HandleShowReawrdResult:AdClick"}));
  Frame();
  EXPECT_EQ(got_.size(), 2u);
  EXPECT_EQ(host_.HeldReplies(), 1u);
  Frame();
  ASSERT_EQ(got_.size(), 3u);
  EXPECT_EQ(got_[2], "HandleShowReawrdResult:AdSuccess");
  EXPECT_EQ(host_.HeldReplies(), 0u);
}

TEST_F(ScriptedHostTest, QueuedScriptsServeOneCallEachThenTheDefault) {
  // The default is set before the queued scripts, yet it is used only once those have run out.
  host_.SetDefaultScript("callJava", "", {{"AdManager", "HandleFullScreenFinish", "closed", 0}});
  host_.QueueScript("callJava", "ShowRewardVideoAd",
                    {{"AdManager", "HandleShowReawrdResult", "AdFail|3|no fill", 0}});
  host_.QueueScript("callJava", "ShowRewardVideoAd", {});  // the host never answers this one
  host_.QueueScript("callJava", "ShowRewardVideoAd",
                    {{"AdManager", "HandleShowReawrdResult", "AdSuccess", 0},
                     {"AdManager", "HandleShowReawrdResult", "AdSuccess", 0}});
  // One entry for each call: three queued scripts, then the default. The nullptr marks the empty
  // script, which uses up its call and sends nothing, without falling through to the default.
  const char* expected[] = {"HandleShowReawrdResult:AdFail|3|no fill", nullptr,
                            "HandleShowReawrdResult:AdSuccess|HandleShowReawrdResult:AdSuccess",
                            "HandleFullScreenFinish:closed"};
  for (const char* want : expected) {
    got_.clear();
    host_.Call("callJava", {"ShowRewardVideoAd", "1"});
    Frame();
    std::string joined;
    // Joins the messages of one frame with a bar, so the double AdSuccess shows as two. The bars
    // inside the AdFail text are part of the message and have to arrive unchanged.
    for (const auto& g : got_) joined += (joined.empty() ? "" : "|") + g;
    EXPECT_EQ(joined, want ? want : "");
  }
  got_.clear();
  host_.Call("callJava", {"ShowFullScreen", "0"});  // any first argument takes the default
  host_.Call("SendAdEvent", {"{}"});                // another method: no script
  Frame();
  EXPECT_EQ(got_, std::vector<std::string>{"HandleFullScreenFinish:closed"});
}

class ScriptedHostAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs and tests that overlap out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("ladle_analytics_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers but does not create the folder, so making it is left to the host.
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  static std::vector<std::string> Lines(const std::filesystem::path& folder) {
    // A missing file gives an empty list, because getline fails at once on a stream that did not
    // open. The test for bad events relies on this.
    std::ifstream in(folder / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::filesystem::path folder_;
  HostInbox inbox_;
};

TEST_F(ScriptedHostAnalyticsTest, EachEventIsOneLineInItsMemberOrder) {
  const auto data = folder_ / "data";  // made on the first event
  ScriptedHost host(inbox_, data);
  host.Call("SendAdEvent", {R"({"event":"AdRequest","adPoint":"10001","levelID":"1"})"});
  // This event is spread over several lines but is written as one. Its members keep their order,
  // event before errMsg, where sorting by name would swap them. The line break inside errMsg stays
  // an escape, so it does not split the line.
  host.Call("SendAdEvent", {"{\n  \"event\": \"AdFail\",\n  \"errMsg\": \"a\\nb \\\"q\\\"\"\n}"});
  EXPECT_EQ(host.AnalyticsPath(), data / "analytics.jsonl");
  EXPECT_EQ(Lines(data), (std::vector<std::string>{
                         R"({"event":"AdRequest","adPoint":"10001","levelID":"1"})",
                         R"({"event":"AdFail","errMsg":"a\nb \"q\""})"}));
  // A second host on the same folder adds its line to the two already there, which makes three.
  ScriptedHost again(inbox_, data);  // appends, never truncates
  again.Call("SendAdEvent", {R"({"event":"AdShow"})"});
  EXPECT_EQ(Lines(data).size(), 3u);
}

TEST_F(ScriptedHostAnalyticsTest, BadEventsAreLoggedNotWritten) {
  ScriptedHost host(inbox_, folder_);
  LogCapture log;
  host.Call("SendAdEvent", {"not json"});
  // Valid JSON, but an array, so it is refused with the same message as the text that does not
  // parse.
  host.Call("SendAdEvent", {"[1,2]"});
  // A call without arguments gets a message of its own, which is why the count below is two and
  // not three.
  host.Call("SendAdEvent", {});
  EXPECT_EQ(log.Count("analytics event is not a JSON object"), 2u);
  EXPECT_TRUE(log.Contains("takes one event, got 0 arguments"));
  EXPECT_TRUE(Lines(folder_).empty());
  EXPECT_EQ(host.Journal().size(), 3u);  // still journalled
}

TEST_F(ScriptedHostAnalyticsTest, WithoutAFolderNothingIsWritten) {
  ScriptedHost host(inbox_);
  host.Call("SendAdEvent", {R"({"event":"AdShow"})"});
  EXPECT_TRUE(host.AnalyticsPath().empty());
  // The journal shows the argument as it was passed in, whether or not an analytics file exists.
  EXPECT_EQ(host.JournalLines(), std::vector<std::string>{R"(SendAdEvent({"event":"AdShow"}))"});
}

}  // namespace
