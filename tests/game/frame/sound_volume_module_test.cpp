/*
 * Checks the sound and vibration settings: volumes kept as JSON under one store key, scene music
 * chosen through the tables, and pulses gated by a stored switch. Init reads the volumes at once
 * but starts the music, and applies the volumes to the sound groups, a second later. Tests
 * therefore advance the clock with Run before they look at what is playing.
 */
#include "game/frame/sound_volume_module.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/frame/frame_ui_fixture.h"
#include "kit/haptics/haptics.h"

namespace {

using game::SoundVolumeModule;
using game::VibrateManager;
using game::VibrateType;

class SoundTest : public game_test::FrameUiTest {
 protected:
  // Two lookups lead from a scene to its music. Scene 1 has Bgm 50 in StageBase, and row 50 of
  // Audio names bgm_street, which becomes the path in kStreet; scene 2 goes through 51 to kBeach.
  SoundTest() {
    tables.Set("StageBase", 1, "Bgm", "50");
    tables.Set("StageBase", 2, "Bgm", "51");
    tables.Set("Audio", 50, "AudioName", "bgm_street");
    tables.Set("Audio", 51, "AudioName", "bgm_beach");
  }
  SoundVolumeModule& Module() { return SoundVolumeModule::Instance(); }
  static constexpr const char* kStreet = "Assets/GameAssets/Sounds/bgm_street.ogg";
  static constexpr const char* kBeach = "Assets/GameAssets/Sounds/bgm_beach.ogg";
};

TEST_F(SoundTest, UnknownIdPlaysNothingAndGivesMinusOne) {
  EXPECT_EQ(Module().PlaySound(777, "Scene", false, 0), -1);
  EXPECT_TRUE(sound->GetPlayingSounds().empty());
  int id = Module().PlaySound(9, "Scene", false, 0);
  // Real ids are positive, so the -1 given for an unknown sound cannot be mistaken for one.
  EXPECT_GT(id, 0);
  ASSERT_EQ(sound->GetPlayingSounds().size(), 1u);
  EXPECT_EQ(sound->GetPlayingSounds()[0].assetPath, "Assets/GameAssets/Sounds/click.ogg");
}

TEST_F(SoundTest, MusicStartsOneSecondAfterInitAtTheStoredVolumes) {
  Store().SetString("SoundVolumeData", R"({"BgmVolume":0.25,"SoundVolume":0.5})");
  Module().Init(1);
  EXPECT_FLOAT_EQ(Module().data().BgmVolume, 0.25f);
  // Stops just short of the one-second delay; the 0.2 s run further down brings the total to 1.1 s
  // and passes it.
  Run(0.9);
  EXPECT_EQ(Module().bgmId(), -1);
  EXPECT_FLOAT_EQ(sound->GetGroupVolume("Bgm"), 1) << "volumes apply with the music";
  Run(0.2);
  ASSERT_NE(Module().bgmId(), -1);
  const auto playing = sound->GetPlayingSounds();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].assetPath, kStreet);
  EXPECT_EQ(playing[0].group, "Bgm");
  EXPECT_TRUE(playing[0].loop);
  EXPECT_FLOAT_EQ(sound->GetGroupVolume("Bgm"), 0.25f);
  EXPECT_FLOAT_EQ(sound->GetGroupVolume("Scene"), 0.5f);
}

TEST_F(SoundTest, ReenteringWithinTheSecondCancelsThePendingMusic) {
  Module().Init(1);
  Run(0.5);
  Module().StopAllSound();
  Module().Init(2);
  // Long enough for both starts to come due: the first had 0.5 s left and the second has a full
  // second. A first start that survived StopAllSound would show up as a second playing sound.
  Run(2);
  const auto playing = sound->GetPlayingSounds();
  ASSERT_EQ(playing.size(), 1u) << "no untracked loop of the scene left";
  EXPECT_EQ(playing[0].assetPath, kBeach);
  EXPECT_EQ(playing[0].serialId, Module().bgmId());
}

TEST_F(SoundTest, PlaySceneSoundFadesTheOldMusicOutAndTheNewIn) {
  Module().Init(1);
  // The first music has to be playing before it can be faded out; until the delay has passed bgmId
  // is still -1.
  Run(1.1);
  int old = Module().bgmId();
  Module().PlaySceneSound(2);
  int now = Module().bgmId();
  ASSERT_NE(now, old);
  Run(0.5);
  // Both pieces are in the list during the crossfade, in no assumed order, so they are told apart
  // by serial id.
  for (const auto& s : sound->GetPlayingSounds()) {
    if (s.serialId == old) {
      EXPECT_EQ(s.state, fw::SoundState::FadingOut);
    }
    if (s.serialId == now) {
      EXPECT_EQ(s.assetPath, kBeach);
      EXPECT_GT(s.volume, 0.2f);
      EXPECT_LT(s.volume, 0.8f) << "fading in over 1 s";
    }
  }
  Run(1);
  EXPECT_FALSE(sound->IsPlayingSound(old));
  EXPECT_TRUE(sound->IsPlayingSound(now));
}

TEST_F(SoundTest, StoredVolumesRoundTripAndMissingFieldsKeepTheirDefault) {
  EXPECT_FLOAT_EQ(Module().GetData().BgmVolume, 0.7f);
  EXPECT_FALSE(Store().HasKey("SoundVolumeData")) << "nothing written until a value changes";
  Module().SetMusic(0);
  // Changing one volume writes both fields, the untouched one at its default of 0.7.
  EXPECT_EQ(Store().GetString("SoundVolumeData", ""), R"({"BgmVolume":0.0,"SoundVolume":0.7})");
  EXPECT_FLOAT_EQ(Module().GetData().BgmVolume, 0);
  EXPECT_FLOAT_EQ(Module().data().SoundVolume, 0.7f);

  Store().SetString("SoundVolumeData", R"({"SoundVolume":0.4})");
  game::SoundData d = Module().GetData();
  // The music volume was set to 0 above, yet a field missing from the stored text comes back as
  // the default 0.7 and not as that 0.
  EXPECT_FLOAT_EQ(d.BgmVolume, 0.7f);
  EXPECT_FLOAT_EQ(d.SoundVolume, 0.4f);
}

TEST_F(SoundTest, UnreadableStoredVolumesKeepTheOnesInUseAndAreLogged) {
  // Three ways to be unreadable: text that is not JSON, a field of the wrong type, and valid JSON
  // that is an array where an object is needed.
  for (const char* bad : {"not json", R"({"BgmVolume":"loud"})", "[1,2]"}) {
    Store().SetString("SoundVolumeData", bad);
    engine::LogCapture log;
    game::SoundData d = Module().GetData();
    EXPECT_FLOAT_EQ(d.BgmVolume, 0.7f) << bad;
    EXPECT_FLOAT_EQ(d.SoundVolume, 0.7f) << bad;
    EXPECT_TRUE(log.Contains("SoundVolumeData")) << bad;
  }
}

TEST_F(SoundTest, SetSoundVolumeIgnoresUnknownGroups) {
  Module().SetSoundVolume("Nope", 0.1f);
  Module().SetSoundVolume("Scene", 0.3f);
  EXPECT_FLOAT_EQ(sound->GetGroupVolume("Scene"), 0.3f);
  // SetSoundVolume acts on the live group only, unlike SetMusic, which also writes the store.
  EXPECT_FALSE(Store().HasKey("SoundVolumeData"));
}

TEST_F(SoundTest, VibrationOffSuppressesPulsesAndIsReadBack) {
  auto& haptics = kit::Haptics::Of(engine);
  haptics.Clear();
  VibrateManager::Instance().Init();
  EXPECT_TRUE(VibrateManager::Instance().Vibrate()) << "on when nothing is stored";
  VibrateManager::Instance().HapticVibrate(VibrateType::SoftImpact);
  VibrateManager::Instance().SimpleVibrate();
  ASSERT_EQ(haptics.pulses().size(), 2u);
  EXPECT_EQ(haptics.pulses()[0].type, 8);
  EXPECT_EQ(haptics.pulses()[1].type, kit::kPlainVibration);

  VibrateManager::Instance().SetVibrate(false);
  haptics.Clear();
  VibrateManager::Instance().HapticVibrate(VibrateType::RigidImpact);
  VibrateManager::Instance().SimpleVibrate();
  EXPECT_TRUE(haptics.pulses().empty());

  // A second Init stands in for a restart: it reads the switch from the store again, so the false
  // seen below was really written.
  VibrateManager::Instance().Init();
  EXPECT_FALSE(VibrateManager::Instance().Vibrate()) << "the stored false after a restart";
  EXPECT_FALSE(Store().HasPendingWrites()) << "saved at once";
}

}  // namespace
