/*
 * Simulates sound playback with a clock that Update advances, and writes down what would have been
 * heard. Play adds an entry to the playing map; Stop, or Update when a clip has run out, journals
 * the ending and removes it.
 */
#include "framework/sound/recording_sound_output.h"

#include "framework/asset_file.h"

namespace fw {

RecordingSoundOutput::RecordingSoundOutput(AssetExists assetExists, double defaultClipLength)
    : assetExists_(std::move(assetExists)), defaultClipLength_(defaultClipLength) {}

// An output built with an empty function has no assets.
bool RecordingSoundOutput::HasAsset(const std::string& assetPath) const {
  return assetExists_ && assetExists_(assetPath);
}

// Copies the playback's volume and the current clock, so later volume changes do not alter the
// entry.
void RecordingSoundOutput::Record(SoundJournalEntry::Kind kind, int serialId, const Playing& p) {
  journal_.push_back({kind, serialId, p.assetPath, p.loop, p.volume, time_});
}

void RecordingSoundOutput::Play(int serialId, const std::string& assetPath, bool loop, float volume) {
  auto length = clipLengths_.find(assetPath);
  // The length is fixed here; a later SetClipLength affects the next Play of the asset, not this
  // one.
  Playing p{assetPath, loop, volume, length != clipLengths_.end() ? length->second : defaultClipLength_};
  // Must come before the next line, which moves `p` away.
  Record(SoundJournalEntry::Kind::Play, serialId, p);
  playing_[serialId] = std::move(p);
}

// Volume changes are not journalled, and an id that is not playing is ignored.
void RecordingSoundOutput::SetVolume(int serialId, float volume) {
  if (auto it = playing_.find(serialId); it != playing_.end()) it->second.volume = volume;
}

void RecordingSoundOutput::Stop(int serialId) {
  auto it = playing_.find(serialId);
  if (it == playing_.end()) return;
  Record(SoundJournalEntry::Kind::Stop, serialId, it->second);
  playing_.erase(it);
}

void RecordingSoundOutput::Update(double realElapse) {
  // The clock moves first, so End entries carry the time of the step that found the clip finished.
  // A 1.0 s clip stepped twice by 0.6 s is journalled at 1.2.
  time_ += realElapse;
  for (auto it = playing_.begin(); it != playing_.end();) {
    Playing& p = it->second;
    if (!p.loop) p.remaining -= realElapse;
    if (!p.loop && p.remaining <= 0) {
      Record(SoundJournalEntry::Kind::End, it->first, p);
      // erase returns the next element, which keeps the loop valid while entries are removed.
      it = playing_.erase(it);
    } else {
      ++it;
    }
  }
}

float RecordingSoundOutput::VolumeOf(int serialId) const {
  auto it = playing_.find(serialId);
  return it == playing_.end() ? -1.0f : it->second.volume;
}

RecordingSoundOutput::AssetExists ContentAssetExists(std::filesystem::path assetRoot) {
  return [root = std::move(assetRoot)](const std::string& assetPath) { return AssetFileExists(root, assetPath); };
}

}  // namespace fw
