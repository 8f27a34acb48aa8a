/*
 * Plays sounds through the mixer output under three conditions: SDL's dummy driver, a driver that
 * cannot be opened, and a clip that is not audio. Playbacks are followed by ids the caller picks,
 * so the tests start, stop and query them by number. SDL takes its driver from the environment, so
 * the variable has to be set before an output is built.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/mixer_sound_output.h"
#include "engine/log.h"
#include "engine/store/temp_dir.h"

namespace {

const std::string kClick = "Assets/GameAssets/Sounds/ui_click.ogg";
const std::string kLoop = "Assets/GameAssets/Sounds/unlock_pay_loop.ogg";

struct MixerSoundOutputTest : ::testing::Test {
  // The last argument 0 keeps a driver the environment already names. This runs before the first
  // fixture object, and so before its output member, is constructed.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
  desktop::MixerSoundOutput out{std::string(LADLE_SOURCE_DIR) + "/content"};
};

TEST_F(MixerSoundOutputTest, KnowsWhichShippedSoundsExist) {
  EXPECT_TRUE(out.HasAsset(kClick));
  EXPECT_FALSE(out.HasAsset("Assets/GameAssets/Sounds/no_such_sound.ogg"));
  EXPECT_FALSE(out.HasAsset(""));
  EXPECT_FALSE(out.HasAsset("Assets/GameAssets/Sounds")) << "a folder is no sound";
}

TEST_F(MixerSoundOutputTest, LoopsPlayUntilStoppedAndStopEndsAOneShot) {
  ASSERT_TRUE(out.hasDevice()) << "the dummy driver gives a device";
  out.Play(1, kLoop, true, 0.5f);
  out.Play(2, kClick, false, 1.0f);
  EXPECT_TRUE(out.IsPlaying(1));
  out.SetVolume(1, 0.2f);
  out.Stop(2);
  EXPECT_FALSE(out.IsPlaying(2));
  EXPECT_TRUE(out.IsPlaying(1)) << "stopping one playback leaves the others";
  out.Stop(1);
  EXPECT_FALSE(out.IsPlaying(1));
  out.Stop(1);  // twice is harmless
  EXPECT_FALSE(out.IsPlaying(99)) << "never played";
}

// Without a device nothing is heard, and the playbacks keep the rules a real device has: a
// one-shot is over at once, a loop lasts until it is stopped.
TEST(MixerSoundOutputSilentTest, OneShotsEndAtOnceAndLoopsLastUntilStopped) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // The text is copied because the setenv below may invalidate the pointer; the pointer itself
  // still tells an unset variable from an empty one.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "ladle_no_such_driver", 1);
  {
    // The inner block destroys this output before the driver variable is put back for later tests.
    desktop::MixerSoundOutput silent{std::string(LADLE_SOURCE_DIR) + "/content"};
    EXPECT_FALSE(silent.hasDevice());
    silent.Play(1, kClick, false, 1.0f);
    silent.Play(2, kLoop, true, 1.0f);
    EXPECT_FALSE(silent.IsPlaying(1));
    EXPECT_TRUE(silent.IsPlaying(2));
    silent.Stop(2);
    EXPECT_FALSE(silent.IsPlaying(2));
  }
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

TEST(MixerSoundOutputBrokenTest, ABrokenClipIsLoggedAndPlaysSilently) {
  // Set here too, since the fixture's suite set-up does not run when this test is run alone.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing_support::TempDir temp;
  const std::filesystem::path& dir = temp.Path();
  std::filesystem::create_directories(dir / "Sounds");
  // The temporary stream closes at the end of the statement, so the bytes are on disk before Play
  // reads them.
  std::ofstream(dir / "Sounds/broken.ogg") << "not a sound";
  desktop::MixerSoundOutput local(dir.string());
  engine::LogCapture log;
  local.Play(5, "Sounds/broken.ogg", false, 1);
  local.Play(6, "Sounds/broken.ogg", true, 1);
  EXPECT_FALSE(local.IsPlaying(5));
  EXPECT_TRUE(local.IsPlaying(6)) << "a silent loop still counts as playing until stopped";
  EXPECT_TRUE(log.Contains("cannot load sound"));
}

}  // namespace
