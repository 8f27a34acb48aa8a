/*
 * Follows one AudioSource through activation, a one-shot, Stop and disabling, checking its play
 * count, last clip, volume and playing flag.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/audio_source.h"

using namespace engine;

namespace {

TEST(AudioSourceTest, RecordsPlaysAndStopsOnDisable) {
  Engine engine;
  GameObject* obj = GameObject::Create("Track");
  obj->SetActive(false);
  auto* a = obj->AddComponent<AudioSource>();
  a->clip = "bgm";
  a->volume = 0.5f;
  a->loop = true;
  a->playOnAwake = true;
  EXPECT_EQ(a->playCount(), 0);

  obj->SetActive(true);
  EXPECT_TRUE(a->isPlaying()) << "plays on awake";
  EXPECT_EQ(a->lastPlayed(), "bgm");
  a->PlayOneShot("coin", 0.5f);
  // Playing on awake was the first, the one-shot the second.
  EXPECT_EQ(a->playCount(), 2);
  EXPECT_EQ(a->lastPlayed(), "coin");
  // The one-shot's scale multiplies the source volume: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(a->lastVolume(), 0.25f);

  a->Stop();
  EXPECT_FALSE(a->isPlaying());
  a->Play();
  a->SetEnabled(false);
  EXPECT_FALSE(a->isPlaying()) << "a disabled source falls silent";
}

}  // namespace
