#pragma once
// The sound service: named groups with a volume and a mute switch, playbacks by asset path with a
// serial id given at once, fades in and out over real time, and stopping by id or all at once.
//
//   fw::SoundService sound(std::make_unique<fw::RecordingSoundOutput>(exists));
//   int id = sound.PlaySound("Assets/GameAssets/Sounds/bgm.ogg", "Bgm", {.loop = true, .fadeInSeconds = 1});
//   sound.StopSound(id, 1.0f);   // fades out over 1 s
//
// A requested sound loads until the service's next update and plays from then on; the final volume of
// a playback is its group's volume (0 while muted) x its own volume x its fade.
#include <memory>
#include <string>
#include <vector>

#include "framework/service.h"
#include "framework/sound/sound_output.h"

namespace fw {

struct SoundGroupConfig {
  std::string name;
  float volume = 1.0f;
  bool mute = false;
};

// "Bgm" (music), "Scene" (effects) and "UI", at full volume.
std::vector<SoundGroupConfig> DefaultSoundGroups();

struct PlaySoundParams {
  bool loop = false;
  float volumeInSoundGroup = 1.0f;
  float fadeInSeconds = 0.0f;
};

enum class SoundState { Loading, Playing, FadingOut };

struct SoundInfo {
  int serialId = 0;
  std::string assetPath;
  std::string group;
  bool loop = false;
  SoundState state = SoundState::Loading;
  float volume = 0;  // final volume handed to the output (0 while loading)
};

class SoundService final : public Service {
 public:
  explicit SoundService(std::unique_ptr<SoundOutput> output, std::vector<SoundGroupConfig> groups = DefaultSoundGroups());

  ServiceOrder Order() const override { return ServiceOrder::Other; }
  // Starts the sounds that were loading, advances fades by `realElapse`, and drops playbacks that ended.
  void Update(double elapse, double realElapse) override;
  void Shutdown() override;

  // False (logged) for an empty name or one already used.
  bool AddSoundGroup(const SoundGroupConfig& group);
  bool HasSoundGroup(const std::string& name) const;
  // -1 for an unknown group.
  float GetGroupVolume(const std::string& name) const;
  // Clamped to 0..1 and applied to the group's playbacks at once. False for an unknown group.
  bool SetGroupVolume(const std::string& name, float volume);
  bool IsGroupMuted(const std::string& name) const;
  bool SetGroupMute(const std::string& name, bool mute);

  // The serial id (> 0) of the new playback, or -1 (logged) for an unknown group or an asset the
  // output does not have.
  int PlaySound(const std::string& assetPath, const std::string& groupName, const PlaySoundParams& params = {});
  // Stops a playback (a loading one at once, a playing one over `fadeOutSeconds`). False when the id
  // is not loading or playing (an ended sound, -1).
  bool StopSound(int serialId, float fadeOutSeconds = 0.0f);
  void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);
  void StopAllLoadingSounds();

  bool IsLoadingSound(int serialId) const;
  bool IsPlayingSound(int serialId) const;  // playing or fading out
  std::vector<SoundInfo> GetPlayingSounds() const;  // in request order, loading ones included
  SoundOutput& Output() { return *output_; }

 private:
  struct Group {
    std::string name;
    float volume = 1;
    bool mute = false;
  };
  struct Playback {
    int serialId = 0;
    std::string assetPath;
    Group* group = nullptr;
    bool loop = false;
    float ownVolume = 1;
    float fadeInSeconds = 0;
    SoundState state = SoundState::Loading;
    float fade = 0;      // 0..1
    float fadeRate = 0;  // per second; > 0 fading in, < 0 fading out
    float sentVolume = -1;
  };

  Group* FindGroup(const std::string& name);
  const Group* FindGroup(const std::string& name) const;
  Playback* FindPlayback(int serialId);
  const Playback* FindPlayback(int serialId) const;
  float FinalVolume(const Playback& p) const;
  void SendVolume(Playback& p);
  void ApplyGroup(const Group& group);
  void Start(Playback& p);
  void BeginStop(Playback& p, float fadeOutSeconds);

  std::unique_ptr<SoundOutput> output_;
  std::vector<std::unique_ptr<Group>> groups_;
  std::vector<Playback> playbacks_;
  int nextSerialId_ = 1;
};

}  // namespace fw
