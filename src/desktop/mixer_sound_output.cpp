/*
 * Plays sounds through SDL_mixer under serial ids the caller chooses. Play loads the clip, takes a
 * free channel and records both the playback and the channel's owner. The other calls touch a
 * channel only while that record still names their serial id, because the mixer gives finished
 * channels to later sounds. Without a device the same bookkeeping runs with no channel at all.
 */
#include "desktop/mixer_sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/log.h"

namespace desktop {

namespace {
constexpr int kChannels = 32;
// Clamps, then rounds to the nearest step: SDL_mixer's maximum is 128, so 0.5 gives 64.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

MixerSoundOutput::MixerSoundOutput(std::string contentRoot, bool dummyDevice) : root_(std::move(contentRoot)) {
  if (dummyDevice && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LOG_INFO("desktop: no audio ({}); playing silently", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    LOG_INFO("desktop: no audio device ({}); playing silently", Mix_GetError());
    // Given back here because the destructor does nothing while `device_` is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  device_ = true;
}

MixerSoundOutput::~MixerSoundOutput() {
  if (!device_) return;
  // Halts all channels first, so none is still reading a chunk when it is freed.
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : clips_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSoundOutput::HasAsset(const std::string& assetPath) const {
  // With an error code, a path that cannot be examined counts as missing and does not throw.
  std::error_code ec;
  return !assetPath.empty() && std::filesystem::is_regular_file(std::filesystem::path(root_) / assetPath, ec);
}

Mix_Chunk* MixerSoundOutput::Load(const std::string& assetPath) {
  auto it = clips_.find(assetPath);
  if (it != clips_.end()) return it->second;
  std::string file = (std::filesystem::path(root_) / assetPath).string();
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) LOG_ERROR("desktop: cannot load sound {}: {}", file, Mix_GetError());
  // A failure is stored as null as well, so the file is neither tried nor logged again.
  clips_[assetPath] = chunk;
  return chunk;
}

void MixerSoundOutput::Play(int serialId, const std::string& assetPath, bool loop, float volume) {
  // Reusing a serial id replaces its earlier sound.
  Stop(serialId);
  Playback p;
  p.loop = loop;
  if (device_) {
    if (Mix_Chunk* chunk = Load(assetPath)) {
      // Channel -1 asks for any free one, and the call returns -1 if all are busy; the playback is
      // then kept as a silent one. A loop count of -1 repeats forever, 0 plays once.
      p.channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
      if (p.channel >= 0) {
        // Set on each start, because a channel keeps the volume of whatever it played before.
        Mix_Volume(p.channel, MixVolume(volume));
        // Takes over the claim of a finished sound: if 7 ended on channel 3 and 9 starts there,
        // Stop(7) no longer owns the channel and leaves 9 playing.
        channelOwner_[p.channel] = serialId;
      }
    }
  }
  playbacks_[serialId] = p;
}

bool MixerSoundOutput::OwnsChannel(int serialId, const Playback& p) const {
  if (p.channel < 0) return false;
  auto it = channelOwner_.find(p.channel);
  return it != channelOwner_.end() && it->second == serialId;
}

void MixerSoundOutput::SetVolume(int serialId, float volume) {
  auto it = playbacks_.find(serialId);
  if (it != playbacks_.end() && OwnsChannel(serialId, it->second)) Mix_Volume(it->second.channel, MixVolume(volume));
}

void MixerSoundOutput::Stop(int serialId) {
  auto it = playbacks_.find(serialId);
  if (it == playbacks_.end()) return;
  if (OwnsChannel(serialId, it->second)) {
    Mix_HaltChannel(it->second.channel);
    channelOwner_.erase(it->second.channel);
  }
  playbacks_.erase(it);
}

bool MixerSoundOutput::IsPlaying(int serialId) const {
  auto it = playbacks_.find(serialId);
  if (it == playbacks_.end()) return false;
  const Playback& p = it->second;
  // A silent loop goes on until stopped, as a real one would; a silent one-shot is over at once.
  if (p.channel < 0) return p.loop;
  return OwnsChannel(serialId, p) && Mix_Playing(p.channel) != 0;
}

}  // namespace desktop
