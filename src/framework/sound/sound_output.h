#pragma once
// Where the sound service's playbacks go: a recorder headless, the desktop's mixer later. The
// service owns the serial ids, groups and fades and hands the output the final volume of each
// playback (0..1).
#include <string>

namespace fw {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Whether the asset can be played at all; asked when a sound is requested.
  virtual bool HasAsset(const std::string& assetPath) const = 0;
  virtual void Play(int serialId, const std::string& assetPath, bool loop, float volume) = 0;
  virtual void SetVolume(int serialId, float volume) = 0;
  virtual void Stop(int serialId) = 0;
  // False once a clip that does not loop has played to its end (or for an id never played).
  virtual bool IsPlaying(int serialId) const = 0;
  // Once a frame, after the service's own step, with the frame's real time.
  virtual void Update(double /*realElapse*/) {}
};

}  // namespace fw
