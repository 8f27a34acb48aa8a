#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "desktop/mixer_sound_output.h"
#include "engine/log.h"

namespace {

const std::string kClick = "Assets/GameAssets/Sounds/ui_click.ogg";
const std::string kLoop = "Assets/GameAssets/Sounds/unlock_pay_loop.ogg";

struct MixerSoundOutputTest : ::testing::Test {
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
  desktop::MixerSoundOutput out{std::string(LADLE_SOURCE_DIR) + "/content"};
};

TEST_F(MixerSoundOutputTest, KnowsWhichShippedSoundsExist) {
  EXPECT_TRUE(out.HasAsset(kClick));
  EXPECT_FALSE(out.HasAsset("Assets/GameAssets/Sounds/no_such_sound.ogg"));
  EXPECT_FALSE(out.HasAsset(""));
  EXPECT_FALSE(out.HasAsset("Assets/GameAssets/Sounds")) << "a folder is no sound";
}

TEST_F(MixerSoundOutputTest, LoopsPlayUntilStoppedAndOneShotsEnd) {
  ASSERT_TRUE(out.hasDevice()) << "the dummy driver gives a device";
  out.Play(1, kLoop, true, 0.5f);
  out.Play(2, kClick, false, 1.0f);
  EXPECT_TRUE(out.IsPlaying(1));
  EXPECT_TRUE(out.IsPlaying(2));
  out.SetVolume(1, 0.2f);
  // The click lasts under a fifth of a second; the dummy device plays it out in real time.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (out.IsPlaying(2) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(out.IsPlaying(2));
  EXPECT_TRUE(out.IsPlaying(1));
  out.Stop(1);
  EXPECT_FALSE(out.IsPlaying(1));
  out.Stop(1);  // twice is harmless
  EXPECT_FALSE(out.IsPlaying(99)) << "never played";
}

TEST(MixerSoundOutputBrokenTest, ABrokenClipIsLoggedAndPlaysSilently) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto dir = std::filesystem::temp_directory_path() / "ladle_mixer_test";
  std::filesystem::create_directories(dir / "Sounds");
  std::ofstream(dir / "Sounds/broken.ogg") << "not a sound";
  desktop::MixerSoundOutput local(dir.string());
  engine::LogCapture log;
  local.Play(5, "Sounds/broken.ogg", false, 1);
  local.Play(6, "Sounds/broken.ogg", true, 1);
  EXPECT_FALSE(local.IsPlaying(5));
  EXPECT_TRUE(local.IsPlaying(6)) << "a silent loop still counts as playing until stopped";
  EXPECT_TRUE(log.Contains("cannot load sound"));
  std::filesystem::remove_all(dir);
}

}  // namespace
