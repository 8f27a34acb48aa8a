/*
 * Counts plays and keeps the last clip and volume; a one-shot leaves the playing flag alone, and
 * scale 0.5 at volume 0.5 records 0.25.
 */
#include "engine/render/audio_source.h"

namespace engine {

void AudioSource::Play() {
  playing_ = true;
  Record(clip, volume);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  Record(oneShotClip, volume * volumeScale);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Record(const std::string& what, float vol) {
  ++playCount_;
  lastPlayed_ = what;
  lastVolume_ = vol;
}

}  // namespace engine
