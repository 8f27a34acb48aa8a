#pragma once
// Sounds by design id, the scene music and the player's two stored volumes (music, effects).
#include <string>

#include "game/frame/singleton.h"

namespace game {

struct SoundData {
  float BgmVolume = 0.7f;
  float SoundVolume = 0.7f;
};

class SoundVolumeModule : public Singleton<SoundVolumeModule> {
 public:
  static constexpr const char* kStoreKey = "SoundVolumeData";

  // At every scene entry: reads the stored volumes and starts the scene's music 1 s of game time
  // later, applying them. A music start still pending from an earlier entry is cancelled.
  void Init(int sceneId);
  // The stored record (kept as it is when nothing, or nothing readable, is stored).
  SoundData GetData();
  const SoundData& data() const { return data_; }

  // Sets a sound group's volume now; nothing is stored.
  void SetSoundVolume(const std::string& group, float volume);
  // Store the music / effects volume and save.
  void SetMusic(float volume);
  void SetSound(float volume);

  // Plays the Audio row's asset; -1 (and nothing played) for an id the table lacks.
  int PlaySound(int id, const std::string& group, bool loop, float fadeInSeconds);
  // Fades the playing music out over 1 s and the scene's music in over 1 s.
  void PlaySceneSound(int sceneId);
  void StopSound(int serialId);
  void StopAllSound();

  int bgmId() const { return _bgmId; }
  int musicTimerId() const { return _musicTimer; }

 private:
  void Store();
  int PlayStageMusic(int sceneId, float fadeIn);

  SoundData data_;
  int _bgmId = -1;
  int _musicTimer = 0;
};

}  // namespace game
