#pragma once
// A sound emitter on an object. Headless nothing is heard: plays are only recorded.
#include <string>

#include "engine/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::string clip;  // sound asset name
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;  // plays whenever the object is enabled

  void Play();
  void Stop() { playing_ = false; }
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
  // Clip lengths are unknown headless, so a started clip counts as playing until stopped or disabled.
  bool isPlaying() const { return playing_; }

  // The record of what would have been heard.
  int playCount() const { return playCount_; }
  const std::string& lastPlayed() const { return lastPlayed_; }
  float lastVolume() const { return lastVolume_; }

  void OnEnable() override;
  void OnDisable() override { playing_ = false; }

 private:
  void Record(const std::string& what, float vol);
  bool playing_ = false;
  int playCount_ = 0;
  std::string lastPlayed_;
  float lastVolume_ = 0;
};

}  // namespace engine
