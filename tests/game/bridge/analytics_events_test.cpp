/*
 * Checks that analytics events are built as flat JSON objects whose values are text, and that they
 * reach the host in that form. The first two tests call the builders directly and compare the
 * results with literal tables. The rest go through the fixture's advert object: a send lands in a
 * scripted host's journal or file, and the fixture's Events() parses journal entries back, so
 * those comparisons cover the whole trip through the wire text.
 */
#include "game/bridge/analytics_events.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

#include "bridge_fixture.h"
#include "engine/json/json.h"

namespace {

using namespace game;
using Members = std::vector<std::pair<std::string, std::string>>;

// Flattens an event into name and text pairs. They go into a vector, not a map, so comparing two
// lists also compares the order of the members. A value that is not a string fails the test here
// but is still listed by its JSON dump, so the later comparison can show the whole event.
Members MembersOf(const analytics::Event& event) {
  Members out;
  for (const auto& [name, value] : event.items()) {
    EXPECT_TRUE(value.is_string()) << name << " is " << value.dump();
    out.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
  }
  return out;
}

struct EventCase {
  const char* name;
  analytics::Event event;
  Members members;
};

// The event's own fields come before eventId, except in the two advert events, where LevelID and
// any error fields follow it. Empty error text still keeps its member. Floats are written without
// padding or widening noise: 3.0f becomes "3", and 0.1f becomes "0.1" rather than the longer
// digits it has as a double.
std::vector<EventCase> Cases() {
  namespace a = analytics;
  return {
      {"step", a::GameStep(10008), {{"step", "10008"}, {"eventId", "PelmoraStep"}}},
      {"enter", a::EnterGameScene(250, 2),
       {{"totalGold", "250"}, {"sceneId", "2"}, {"eventId", "EnterGameScene"}}},
      {"cash", a::CashChanged(1, 0, -75, 20005, 2),
       {{"sceneId", "1"}, {"totalGold", "0"}, {"num", "-75"}, {"reason", "20005"},
        {"debug", "2"}, {"eventId", "CashChanged"}}},
      {"staffLevel", a::StaffLevelUp(9, 2001, 1, 3, 400, 61.5f),
       {{"totalGold", "9"}, {"npcId", "2001"}, {"sceneId", "1"}, {"level", "3"}, {"cost", "400"},
        {"duration", "61.5"}, {"eventId", "StaffLevelUp"}}},
      {"newbie", a::NewbieGuide(11, 10, 1, 3.0f),
       {{"step", "11"}, {"totalGold", "10"}, {"sceneId", "1"}, {"duration", "3"},
        {"eventId", "NewbieGuide"}}},
      {"unlockStaff", a::UnlockStaff(5, 2002, 1, 0.1f),
       {{"totalGold", "5"}, {"npcId", "2002"}, {"sceneId", "1"}, {"duration", "0.1"},
        {"eventId", "UnlockStaff"}}},
      {"unlockBuilding", a::UnlockBuilding(5, 1101, 1, 12.25f),
       {{"totalGold", "5"}, {"buildingId", "1101"}, {"sceneId", "1"}, {"duration", "12.25"},
        {"eventId", "UnlockBuilding"}}},
      {"buildingLevel", a::BuildingLevelUp(5, 1101, 2, 1, 7.0f),
       {{"totalGold", "5"}, {"buildingId", "1101"}, {"level", "2"}, {"sceneId", "1"},
        {"duration", "7"}, {"eventId", "BuildingLevelUp"}}},
      {"skin", a::BuySkin(5, 1, 3, 2),
       {{"totalGold", "5"}, {"sceneId", "1"}, {"skinId", "3"}, {"way", "2"},
        {"eventId", "BuySkin"}}},
      {"progress", a::UnlockProgress(5, 1, 101, 2.5f),
       {{"totalGold", "5"}, {"sceneId", "1"}, {"unlockId", "101"}, {"duration", "2.5"},
        {"eventId", "UnlockProgress"}}},
      {"take", a::CashTake(5, 1, 40),
       {{"totalGold", "5"}, {"sceneId", "1"}, {"curTakeGold", "40"}, {"eventId", "CashTake"}}},
      {"meat", a::BuyMeat(5, 2, 2017, 60, 300),
       {{"totalGold", "5"}, {"sceneId", "2"}, {"toolID", "2017"}, {"cost", "60"},
        {"gameTime", "300"}, {"eventId", "BuyMeat"}}},
      {"comment", a::OpenComment(5, 1, 12, 4.5f),
       {{"totalGold", "5"}, {"sceneId", "1"}, {"goods", "12"}, {"score", "4.5"},
        {"eventId", "OpenComment"}}},
      {"archives", a::UnlockArchives(5, 1, 30001, 95),
       {{"totalGold", "5"}, {"sceneId", "1"}, {"archivesId", "30001"}, {"gameTime", "95"},
        {"eventId", "UnlockArchives"}}},
      {"adRequest", a::Advert(a::kAdRequest, ADType::GetBigFish, "1"),
       {{"adPoint", "10002"}, {"eventId", "AdRequest"}, {"LevelID", "1"}}},
      {"adFail", a::AdFail(ADType::SonicWave, "2", "", ""),
       {{"adPoint", "10016"}, {"eventId", "AdFail"}, {"LevelID", "2"}, {"errCode", ""},
        {"errMsg", ""}}},
  };
}

TEST(AnalyticsEvents, MembersAreTextInTheirFixedOrder) {
  for (const EventCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MembersOf(c.event), c.members);
  }
}

TEST(AnalyticsEvents, NumbersAsPlainText) {
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would yield a wider type.
  EXPECT_EQ(analytics::IntText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(analytics::FloatText(0.0f), "0");
  EXPECT_EQ(analytics::FloatText(-1.75f), "-1.75");
  // Seven digits on purpose: default six-digit formatting would turn this into 1.23457e+06.
  EXPECT_EQ(analytics::FloatText(1234567.0f), "1234567");
}

using ladle_test::BridgeTest;

TEST_F(BridgeTest, EventsReachTheHostAsOneCompactObjectEach) {
  ads->SendGameStep(10008);
  ads->SendCashTakeEvent(100, 1, 40);
  ASSERT_EQ(host.Journal().size(), 2u);
  EXPECT_EQ(host.Journal()[0].ToString(), R"(SendAdEvent({"step":"10008","eventId":"PelmoraStep"}))");
  EXPECT_EQ(EventIds(), (std::vector<std::string>{"PelmoraStep", "CashTake"}));
}

TEST_F(BridgeTest, SendAdEventAddsTheNameToTheFieldsAlreadySet) {
  ads->SendGameStep(1);  // leaves nothing behind
  ads->SendAdEvent("Fish");
  const auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  // Compared as exact text, so a step member left over from the first send would show up here.
  EXPECT_EQ(engine::json::Dump(events[1]), R"({"eventId":"Fish"})");
}

TEST_F(BridgeTest, HostSuppliedTextIsEscapedAndReadsBackTheSame) {
  // Holds a quote, a backslash, control characters and JSON punctuation but no '|', because the
  // bar separates token, code and message in the host's result.
  const std::string nasty = "a\"b\\c\n\t\x01}{,";
  SwitchOn(true);
  host.AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
  ads->ShowRewardedAd("1", ADType::MakeWine, Recorder());
  ads->HandleShowReawrdResult("AdFail|" + nasty + "|x\xff" "y");  // invalid UTF-8 too
  const auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  // Events() has already parsed the wire text, so equality here shows that escaping and parsing
  // cancel out.
  EXPECT_EQ(events[1]["errCode"], nasty);
  // The byte 0xff is not valid UTF-8 and cannot be expected back unchanged, so just the type is
  // checked.
  EXPECT_TRUE(events[1]["errMsg"].is_string());
  const std::string wire = host.Journal().back().args.at(0);
  EXPECT_EQ(wire.find('\n'), std::string::npos) << "one event, one line";
  EXPECT_EQ(heard, (std::vector<std::string>{"AdFail"}));
}

TEST_F(BridgeTest, AnalyticsFileGetsOneLinePerEvent) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "ladle_bridge_analytics";
  // Lines left by an earlier run that stopped halfway would otherwise be counted as this run's.
  std::filesystem::remove_all(folder);
  engine::ScriptedHost fileHost(engine.hostInbox(), folder);
  engine.SetHost(&fileHost);
  ads->SendGameStep(10006);
  ads->SendEnterGameSceneEvent(0, 1);
  // The file is read while its host is still alive, so both sends must already have been written
  // out by now.
  std::ifstream in(fileHost.AnalyticsPath());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       R"({"step":"10006","eventId":"PelmoraStep"})",
                       R"({"totalGold":"0","sceneId":"1","eventId":"EnterGameScene"})"}));
  // fileHost is a local and dies before the fixture does, so the engine has to be pointed back at
  // the fixture's host first.
  engine.SetHost(&host);
  std::filesystem::remove_all(folder);
}

TEST_F(BridgeTest, UnderNeedCloseAdEventsAreBuiltAndDropped) {
  ads->NeedCloseAd = true;
  ads->SendGameStep(10008);
  ads->SendUnlockArchives(1, 1, 1, 1);
  EXPECT_TRUE(host.Journal().empty());
}

}  // namespace
