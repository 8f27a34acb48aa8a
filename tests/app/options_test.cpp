/*
 * Checks how command-line arguments become options: the values read, the defaults, and the
 * combinations refused. The tests go through one helper that hands back both the parsed result and
 * the error text, since a refusal must also say which flag caused it.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// ParseOptions needs a string for its error; callers that expect success can leave theirs out.
std::optional<Options> Parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string e;
  auto o = ParseOptions(args, e);
  if (error) *error = e;
  return o;
}

TEST(AppOptions, AutoplayTakesMinutesSpeedSeedCsvAndDataFolder) {
  auto o = Parse({"--headless", "--autoplay", "--minutes", "15", "--speed", "8", "--seed", "7", "--csv", "m.csv",
                  "--data-dir", "/tmp/x"});
  // ASSERT, not EXPECT: the lines below dereference the result, which is empty when parsing fails.
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->autoplay);
  EXPECT_DOUBLE_EQ(o->minutes, 15);
  EXPECT_DOUBLE_EQ(o->speed, 8);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->csv, "m.csv");
  EXPECT_EQ(o->dataDir, "/tmp/x");
}

TEST(AppOptions, AutoplayDefaultsToTenMinutesAtNormalSpeed) {
  auto o = Parse({"--headless", "--autoplay"});
  ASSERT_TRUE(o);
  EXPECT_DOUBLE_EQ(o->minutes, 10);
  EXPECT_DOUBLE_EQ(o->speed, 1);
  EXPECT_TRUE(o->csv.empty());
  EXPECT_FALSE(o->seed);
}

TEST(AppOptions, RejectsWhatCannotBePlayed) {
  // `mentions` is the flag the error has to name. For --demo beside --autoplay that is --autoplay,
  // and a flag with its value missing is named itself.
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--headless", "--autoplay", "--speed", "0"}, "--speed"},  // a stopped clock never ends the run
      {{"--headless", "--autoplay", "--speed", "-2"}, "--speed"},
      {{"--headless", "--autoplay", "--speed", "1000"}, "--speed"},
      {{"--headless", "--autoplay", "--speed", "nan"}, "--speed"},
      {{"--headless", "--autoplay", "--minutes", "-1"}, "--minutes"},
      {{"--headless", "--autoplay", "--minutes", "ten"}, "--minutes"},
      {{"--headless", "--autoplay", "--minutes"}, "--minutes"},
      {{"--headless", "--autoplay", "--demo"}, "--autoplay"},
      {{"--autoplay", "--demo"}, "--autoplay"},
      {{"--headless", "--csv", "m.csv"}, "--csv"},           // figures come from autoplay
      {{"--headless", "--autoplay", "--csv"}, "--csv"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Prints the arguments with a failure, as all cases share the same two checks.
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_FALSE(Parse(c.args, &error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(AppOptions, UsageNamesTheAutoplayLine) {
  EXPECT_NE(Usage().find("--autoplay --minutes M"), std::string::npos);
}

TEST(AppOptions, TheBotPlaysInAWindowToo) {
  auto o = Parse({"--autoplay", "--minutes", "5"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->autoplay);
  // Autoplay must not switch headless on by itself.
  EXPECT_FALSE(o->headless);
}

}  // namespace
}  // namespace app
