#pragma once
// Plays a cut scene when its object is switched on: timed tracks that switch objects on and off,
// play animator states and audio clips, and signal markers delivered to receivers' OnNotify.
//
// A cut-scene file: {"duration": s, "tracks": [{"type": "activation"|"animation"|"audio"|"signal",
//   "name": stream name, "binding": index into the player's bindings,
//   "clips": [{"start": s, "end": s, "state": animator state, "clip": audio clip}],
//   "markers": [{"time": s, "name": marker}]}]}
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/registry.h"

namespace engine {

class AudioSource;

// Components on a signal track's bound object that hear its markers.
class INotificationReceiver {
 public:
  virtual ~INotificationReceiver() = default;
  virtual void OnNotify(const std::string& marker) = 0;
};

class CutscenePlayer : public Component {
 public:
  std::string asset;  // cut-scene file under the content root, read when `timeline` is empty
  Json timeline;      // the cut scene itself, when given inline
  std::vector<Handle<GameObject>> bindings;
  bool playOnAwake = true;

  struct Output {
    std::string streamName;
    GameObject* binding = nullptr;  // may be null
  };
  // One entry per track, in track order.
  std::vector<Output> Outputs();

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }
  double duration() const { return duration_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Where `asset` paths are read from ("content" unless set).
  static void SetContentRoot(std::string root);

 private:
  struct Clip {
    double start = 0, end = 0;
    std::string state, clip;
  };
  struct Marker {
    double time = 0;
    std::string name;
  };
  struct Track {
    std::string type, name;
    int binding = -1;
    std::vector<Clip> clips;
    std::vector<Marker> markers;
  };
  bool Load();
  GameObject* Bound(const Track& t) const;
  void Advance(double from, double to);

  std::vector<Track> tracks_;
  double duration_ = 0;
  double time_ = 0;
  bool loaded_ = false;
  bool playing_ = false;
};

// Registers the cut-scene player for content files. Safe to call twice.
void RegisterCutsceneComponents();

}  // namespace engine
