#pragma once
// The headless sound output: plays nothing, keeps a journal of what was started, stopped and ran
// to its end, and the current volume of each playback. A clip that does not loop ends after its
// length (set per asset, else the default length) of real time.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/sound/sound_output.h"

namespace fw {

struct SoundJournalEntry {
  enum class Kind { Play, Stop, End };
  Kind kind = Kind::Play;
  int serialId = 0;
  std::string assetPath;
  bool loop = false;
  float volume = 0;  // at the moment of the entry
  double time = 0;   // real seconds since the output was made
};

class RecordingSoundOutput final : public SoundOutput {
 public:
  using AssetExists = std::function<bool(const std::string& assetPath)>;

  explicit RecordingSoundOutput(AssetExists assetExists, double defaultClipLength = 1.0);

  void SetClipLength(const std::string& assetPath, double seconds) { clipLengths_[assetPath] = seconds; }

  bool HasAsset(const std::string& assetPath) const override;
  void Play(int serialId, const std::string& assetPath, bool loop, float volume) override;
  void SetVolume(int serialId, float volume) override;
  void Stop(int serialId) override;
  bool IsPlaying(int serialId) const override { return playing_.contains(serialId); }
  void Update(double realElapse) override;

  const std::vector<SoundJournalEntry>& Journal() const { return journal_; }
  void ClearJournal() { journal_.clear(); }
  // The current volume of a playback; -1 when it is not playing.
  float VolumeOf(int serialId) const;
  size_t PlayingCount() const { return playing_.size(); }

 private:
  struct Playing {
    std::string assetPath;
    bool loop = false;
    float volume = 0;
    double remaining = 0;
  };
  void Record(SoundJournalEntry::Kind kind, int serialId, const Playing& p);

  AssetExists assetExists_;
  double defaultClipLength_;
  std::map<std::string, double> clipLengths_;
  std::map<int, Playing> playing_;
  std::vector<SoundJournalEntry> journal_;
  double time_ = 0;
};

// Asset existence as files under the asset root.
RecordingSoundOutput::AssetExists ContentAssetExists(std::filesystem::path assetRoot);

}  // namespace fw
