/*
 * Checks how a data folder is chosen from a flag and environment variables, and how the chosen
 * folder is created or refused.
 */
#include "engine/store/data_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/store/temp_dir.h"

using namespace engine;

// The flag wins over all variables, and a variable set to an empty string counts as unset.
// LADLE_DATA_DIR is used as it stands, while "/xdg" gains a subfolder and becomes "/xdg/ladle".
// With nothing set, the result is an empty path.
TEST(DataDir, ChoosesFlagThenEnvironmentThenHome) {
  struct Case {
    const char* flag;
    std::map<std::string, std::string> env;
    const char* expected;
  };
  const std::map<std::string, std::string> all = {
      {"LADLE_DATA_DIR", "/ladle"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};
  const Case cases[] = {
      {"/flag", all, "/flag"},
      {"", all, "/ladle"},
      {"", {{"LADLE_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/ladle"},
      {"", {{"HOME", "/home/p"}}, "/home/p/.local/share/ladle"},
      {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/ladle"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    // Returns null for an absent variable, as getenv does, which keeps it distinct from one that
    // is set but empty.
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ChooseDataDir(c.flag, env).string(), c.expected) << "flag '" << c.flag << "'";
  }
}

// Neither "a" nor "b" exists at first, so parent folders must be created too.
TEST(DataDir, ResolveCreatesMissingFolderOrReportsWhyNot) {
  testing_support::TempDir tmp;
  const auto nested = tmp.Path() / "a" / "b";
  DataDirResult made = ResolveDataDir(nested.string());
  ASSERT_TRUE(made) << made.error;
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(ResolveDataDir(nested.string()));  // already there

  const auto file = tmp.Path() / "plain_file";
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // next call.
  std::ofstream(file) << "x";
  DataDirResult bad = ResolveDataDir(file.string());
  EXPECT_FALSE(bad);
  EXPECT_NE(bad.error.find(file.string()), std::string::npos);
}
