#pragma once
// The sound service's output on SDL_mixer: one mixer channel per playback, clips loaded once and
// kept. Without an audio device it carries on silently: clips that do not loop end at once.
#include <map>
#include <memory>
#include <string>

#include "framework/sound/sound_output.h"

struct Mix_Chunk;

namespace desktop {

class MixerSoundOutput final : public fw::SoundOutput {
 public:
  // Asset paths ("Assets/GameAssets/Sounds/x.ogg") are looked up under `contentRoot`. With
  // `dummyDevice` (offscreen runs) SDL's dummy driver stands in unless SDL_AUDIODRIVER says otherwise.
  explicit MixerSoundOutput(std::string contentRoot, bool dummyDevice = false);
  ~MixerSoundOutput() override;
  MixerSoundOutput(const MixerSoundOutput&) = delete;
  MixerSoundOutput& operator=(const MixerSoundOutput&) = delete;

  bool hasDevice() const { return device_; }

  bool HasAsset(const std::string& assetPath) const override;
  void Play(int serialId, const std::string& assetPath, bool loop, float volume) override;
  void SetVolume(int serialId, float volume) override;
  void Stop(int serialId) override;
  bool IsPlaying(int serialId) const override;

 private:
  struct Playback {
    int channel = -1;  // -1: silent (no device, no free channel or a clip that would not load)
    bool loop = false;
  };
  Mix_Chunk* Load(const std::string& assetPath);
  // True while `p` still owns its channel (channels are reused once a clip ends).
  bool OwnsChannel(int serialId, const Playback& p) const;

  std::string root_;
  bool device_ = false;
  std::map<std::string, Mix_Chunk*> clips_;  // null: failed to load (logged once)
  std::map<int, Playback> playbacks_;
  std::map<int, int> channelOwner_;  // channel -> serial id
};

}  // namespace desktop
