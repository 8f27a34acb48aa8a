// Every input kept under tests/fixtures/fuzz/<target>/ (each once crashed or hung a fuzz target,
// or stands for a shape worth keeping) goes through its target's entry in every normal build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "game/app/register_game.h"

namespace game::fuzz {
namespace {

std::vector<std::filesystem::path> KeptInputs(std::string_view target) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path dir = std::filesystem::path(LADLE_FIXTURES_DIR) / "fuzz" / target;
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {
 protected:
  void SetUp() override { RegisterAllComponents(); }
};

TEST_P(FuzzReplay, KeptInputsRunThrough) {
  const FuzzTarget& target = GetParam();
  const std::vector<std::filesystem::path> files = KeptInputs(target.name);
  EXPECT_FALSE(files.empty()) << "no kept input for " << target.name;
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kFuzzTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::fuzz
