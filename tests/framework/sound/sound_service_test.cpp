/*
 * Drives a SoundService by hand and checks what reaches its output. The fixture hands the service
 * a RecordingSoundOutput and keeps a plain pointer to it, so a test asks for sounds through the
 * service, moves time on with Update, then reads the output's journal and volumes. A request only
 * gets a serial id at first and the next Update starts it, which is why nearly all the tests call
 * Update before they look at playback. The last test stands apart: it checks the predicate that
 * tells whether an asset path names a file under a content root.
 */
#include "framework/sound/sound_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/log.h"
#include "framework/sound/recording_sound_output.h"

using fw::SoundJournalEntry;
using Kind = fw::SoundJournalEntry::Kind;

namespace {

const std::string kMusic = "Assets/GameAssets/Sounds/bgm_street.ogg";
const std::string kClick = "Assets/GameAssets/Sounds/click.ogg";

struct SoundServiceTest : ::testing::Test {
  SoundServiceTest() {
    // The predicate decides which assets exist for the service; a path other than these two is
    // refused by PlaySound.
    auto out = std::make_unique<fw::RecordingSoundOutput>(
        [](const std::string& path) { return path == kMusic || path == kClick; });
    // Only the click gets a length, so it can run out by itself after half a second. The tests
    // start the music as a loop.
    out->SetClipLength(kClick, 0.5);
    // The pointer has to be taken before the move below, which leaves `out` empty. The service
    // owns the output, so the pointer is good only as long as `sound` lives.
    output = out.get();
    sound = std::make_unique<fw::SoundService>(std::move(out));
  }
  // Frames of `dt` real seconds (the scaled time is ignored by the service).
  void Run(double seconds, double dt = 0.05) {
    // Rounding matters: a quotient such as 0.5 / 0.05 may land just under 10, and plain truncation
    // would then lose a frame. The scaled time is three times the real one, so a fade that counted
    // it would end too early and fail the volume checks.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) sound->Update(dt * 3, dt);
  }
  // Reduces the journal to kind and id, so that a test can compare the whole order of calls at
  // once. Path, loop flag and volume are read from the output's own journal.
  std::vector<std::pair<Kind, int>> Journal() const {
    std::vector<std::pair<Kind, int>> out;
    for (const SoundJournalEntry& e : output->Journal()) out.emplace_back(e.kind, e.serialId);
    return out;
  }

  fw::RecordingSoundOutput* output = nullptr;
  std::unique_ptr<fw::SoundService> sound;
};

TEST_F(SoundServiceTest, SerialIdsComeAtOnceAndPlayFromTheNextUpdate) {
  int a = sound->PlaySound(kMusic, "Bgm", {.loop = true});
  int b = sound->PlaySound(kClick, "Scene");
  EXPECT_GT(a, 0);
  EXPECT_GT(b, a);
  EXPECT_TRUE(sound->IsLoadingSound(a));
  EXPECT_FALSE(sound->IsPlayingSound(a));
  EXPECT_TRUE(output->Journal().empty());

  sound->Update(0.02, 0.02);
  // One Update starts both waiting sounds, in the order they were asked for.
  EXPECT_THAT(Journal(), ::testing::ElementsAre(std::pair{Kind::Play, a}, std::pair{Kind::Play, b}));
  EXPECT_TRUE(sound->IsPlayingSound(a));
  EXPECT_EQ(output->Journal()[0].assetPath, kMusic);
  EXPECT_TRUE(output->Journal()[0].loop);
  EXPECT_FLOAT_EQ(output->VolumeOf(a), 1.0f);

  auto playing = sound->GetPlayingSounds();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0].group, "Bgm");
  EXPECT_EQ(playing[1].group, "Scene");
}

TEST_F(SoundServiceTest, RefusedRequestsGiveMinusOneAndAreLogged) {
  struct Case {
    std::string asset, group, logged;
  };
  for (const Case& c : std::vector<Case>{{"Assets/GameAssets/Sounds/none.ogg", "Scene", "no such asset"},
                                         {kClick, "Voice", "no sound group 'Voice'"}}) {
    engine::LogCapture log;
    EXPECT_EQ(sound->PlaySound(c.asset, c.group), -1);
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  }
  // A refused request must not stay queued, so even after an Update the output has heard nothing.
  sound->Update(0.1, 0.1);
  EXPECT_TRUE(output->Journal().empty());
  // Ids that stand for no live sound, including the -1 of a refused request, are answered with
  // false.
  EXPECT_FALSE(sound->StopSound(-1));
  EXPECT_FALSE(sound->StopSound(0));
  EXPECT_FALSE(sound->StopSound(12345));
}

TEST_F(SoundServiceTest, SerialIdsAreNeverReused) {
  std::set<int> ids;
  for (int i = 0; i < 5; ++i) {
    int id = sound->PlaySound(kClick, "UI");
    // The insert reports false for an id seen before. Each sound is stopped before the next is
    // asked for, so handing a freed id out again would show here.
    EXPECT_TRUE(ids.insert(id).second);
    sound->StopSound(id);
  }
}

TEST_F(SoundServiceTest, FadeInRunsOverRealTime) {
  int id = sound->PlaySound(kMusic, "Bgm", {.loop = true, .volumeInSoundGroup = 0.8f, .fadeInSeconds = 1.0f});
  sound->Update(1, 1);  // loads; starts silent
  EXPECT_FLOAT_EQ(output->Journal().at(0).volume, 0.0f);
  Run(0.5);
  // Half of the one-second fade towards 0.8 gives 0.4. The full second passed to the Update that
  // started the sound does not count towards the fade, or the level would already be 0.8.
  EXPECT_NEAR(output->VolumeOf(id), 0.4f, 1e-4);
  Run(0.5);
  EXPECT_NEAR(output->VolumeOf(id), 0.8f, 1e-4);
  // A further second past the fade's end must leave the level at its target.
  Run(1.0);
  EXPECT_NEAR(output->VolumeOf(id), 0.8f, 1e-4);
}

TEST_F(SoundServiceTest, FadeOutStopsAtItsEnd) {
  int id = sound->PlaySound(kMusic, "Bgm", {.loop = true});
  // An Update of zero seconds starts the sound without using up any time, so the fade sums below
  // stay exact.
  sound->Update(0, 0);
  ASSERT_TRUE(sound->StopSound(id, 1.0f));
  // While it fades out a sound still counts as playing; it leaves the list only when the fade is
  // over.
  EXPECT_TRUE(sound->IsPlayingSound(id));
  EXPECT_EQ(sound->GetPlayingSounds().at(0).state, fw::SoundState::FadingOut);
  Run(0.5);
  EXPECT_NEAR(output->VolumeOf(id), 0.5f, 1e-4);
  Run(0.5);
  EXPECT_FALSE(sound->IsPlayingSound(id));
  // The output answers -1 for a sound it no longer holds, which sets it apart from one playing at
  // volume 0.
  EXPECT_EQ(output->VolumeOf(id), -1.0f);
  EXPECT_EQ(Journal().back(), (std::pair{Kind::Stop, id}));
  EXPECT_FALSE(sound->StopSound(id));  // already ended: nothing to stop
}

TEST_F(SoundServiceTest, StopDuringAFadeInFadesFromTheLevelReached) {
  int id = sound->PlaySound(kMusic, "Bgm", {.loop = true, .fadeInSeconds = 1.0f});
  sound->Update(0, 0);
  Run(0.5);
  sound->StopSound(id, 1.0f);
  Run(0.5);
  // The fade-in had reached 0.5 when the stop came, and half of the one-second fade-out leaves 0.5
  // * 0.5 = 0.25. A fade from full volume would read 0.5 here.
  EXPECT_NEAR(output->VolumeOf(id), 0.25f, 1e-4);
  sound->StopSound(id);  // a plain stop ends the fade at once
  EXPECT_FALSE(sound->IsPlayingSound(id));
}

TEST_F(SoundServiceTest, GroupVolumeAndMuteApplyToPlayingSounds) {
  int music = sound->PlaySound(kMusic, "Bgm", {.loop = true, .volumeInSoundGroup = 0.5f});
  int effect = sound->PlaySound(kMusic, "Scene", {.loop = true});
  sound->Update(0, 0);
  ASSERT_TRUE(sound->SetGroupVolume("Bgm", 0.7f));
  // The heard volume is the group's times the sound's own: 0.7 * 0.5 = 0.35.
  EXPECT_FLOAT_EQ(output->VolumeOf(music), 0.35f);
  EXPECT_FLOAT_EQ(output->VolumeOf(effect), 1.0f);
  ASSERT_TRUE(sound->SetGroupMute("Bgm", true));
  EXPECT_FLOAT_EQ(output->VolumeOf(music), 0.0f);
  // Muting silences the output but keeps the group's volume, so unmuting can bring back 0.35
  // without setting it again.
  EXPECT_FLOAT_EQ(sound->GetGroupVolume("Bgm"), 0.7f);
  sound->SetGroupMute("Bgm", false);
  EXPECT_FLOAT_EQ(output->VolumeOf(music), 0.35f);
  // A sound started later takes the group's volume as it is then.
  sound->SetGroupVolume("Scene", 0.0f);
  int later = sound->PlaySound(kClick, "Scene");
  sound->Update(0, 0);
  EXPECT_FLOAT_EQ(output->VolumeOf(later), 0.0f);
}

TEST_F(SoundServiceTest, GroupVolumesAreClampedAndUnknownGroupsRefused) {
  struct Case {
    float set, read;
  };
  // NaN needs its own case because it compares false with both bounds, so a plain pair of
  // comparisons would let it through. It reads back as 0.
  for (Case c : {Case{-1.0f, 0.0f}, Case{0.3f, 0.3f}, Case{2.0f, 1.0f}, Case{NAN, 0.0f}}) {
    sound->SetGroupVolume("UI", c.set);
    EXPECT_FLOAT_EQ(sound->GetGroupVolume("UI"), c.read) << c.set;
  }
  EXPECT_FALSE(sound->SetGroupVolume("Voice", 0.5f));
  EXPECT_FALSE(sound->SetGroupMute("Voice", true));
  // No real group can have the volume -1, since set volumes are held between 0 and 1.
  EXPECT_EQ(sound->GetGroupVolume("Voice"), -1.0f);
  EXPECT_TRUE(sound->HasSoundGroup("Bgm") && sound->HasSoundGroup("Scene") && sound->HasSoundGroup("UI"));
}

TEST_F(SoundServiceTest, AOneShotLeavesThePlayingListWhenItEnds) {
  int id = sound->PlaySound(kClick, "Scene");
  sound->Update(0, 0);
  // At 0.4 s the 0.5 s clip is still running; the next 0.2 s takes it past its end. The journal
  // then shows End, not Stop, because nobody asked for it to stop.
  Run(0.4);
  EXPECT_TRUE(sound->IsPlayingSound(id));
  Run(0.2);
  EXPECT_FALSE(sound->IsPlayingSound(id));
  EXPECT_TRUE(sound->GetPlayingSounds().empty());
  EXPECT_EQ(Journal().back(), (std::pair{Kind::End, id}));
}

TEST_F(SoundServiceTest, StopAllTellsLoadedFromLoadingSounds) {
  int playing = sound->PlaySound(kMusic, "Bgm", {.loop = true});
  sound->Update(0, 0);
  // Asked for after the Update, so it is still loading while the first sound plays.
  int loading = sound->PlaySound(kMusic, "Scene", {.loop = true});

  sound->StopAllLoadedSounds();
  EXPECT_FALSE(sound->IsPlayingSound(playing));
  EXPECT_TRUE(sound->IsLoadingSound(loading));

  sound->StopAllLoadingSounds();
  EXPECT_FALSE(sound->IsLoadingSound(loading));
  // This Update would start the second sound if its request were still waiting. The journal
  // holding only the first sound's entries shows that it was dropped.
  sound->Update(0.1, 0.1);
  EXPECT_THAT(Journal(), ::testing::ElementsAre(std::pair{Kind::Play, playing}, std::pair{Kind::Stop, playing}));
}

TEST_F(SoundServiceTest, ASoundStoppedWhileLoadingNeverPlays) {
  int id = sound->PlaySound(kMusic, "Bgm", {.loop = true});
  // The fade length makes no difference here: there is nothing to fade yet, so the request is
  // dropped, and the stop still reports success.
  EXPECT_TRUE(sound->StopSound(id, 1.0f));
  sound->Update(0.1, 0.1);
  EXPECT_TRUE(output->Journal().empty());
}

TEST_F(SoundServiceTest, ShutdownStopsEverything) {
  sound->PlaySound(kMusic, "Bgm", {.loop = true});
  sound->Update(0, 0);
  // No Update follows, so Shutdown meets one playing and one loading sound.
  sound->PlaySound(kClick, "Scene");
  sound->Shutdown();
  EXPECT_TRUE(sound->GetPlayingSounds().empty());
  EXPECT_EQ(output->PlayingCount(), 0u);
}

TEST(ContentAssetExistsTest, ChecksFilesUnderTheRootAndRefusesEscapes) {
  auto exists = fw::ContentAssetExists(LADLE_FIXTURES_DIR "/forms");
  EXPECT_TRUE(exists("Assets/GameAssets/UI/UIForms/TestForm.json"));
  // A directory exists on disk but is not an asset.
  EXPECT_FALSE(exists("Assets/GameAssets/UI/UIForms"));
  EXPECT_FALSE(exists("Assets/GameAssets/Sounds/none.ogg"));
  // This path leads back to the file found above, so it is refused for climbing out of the root
  // and not because the file is missing. The next line does the same with the file's full path.
  EXPECT_FALSE(exists("../forms/Assets/GameAssets/UI/UIForms/TestForm.json"));
  EXPECT_FALSE(exists(LADLE_FIXTURES_DIR "/forms/Assets/GameAssets/UI/UIForms/TestForm.json"));
  EXPECT_FALSE(exists(""));
}

}  // namespace
