#pragma once
// The legacy clip player: named clips with lengths, one playing at a time.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/render/anim_clip.h"

namespace engine {

class Animation : public Component {
 public:
  std::vector<AnimClip> clips;
  std::string clip;              // the default clip
  bool playAutomatically = true;  // plays the default clip whenever the object is enabled

  // False (and logged) for a clip this component does not have.
  bool Play();
  bool Play(const std::string& name);
  void Stop() { playhead_.Reset(); }

  // A non-looping clip stops playing once it reaches its end.
  bool isPlaying() const { return playhead_.active() && !playhead_.finished(); }
  bool IsPlaying(const std::string& name) const { return isPlaying() && playhead_.name() == name; }
  const std::string& currentClip() const { return playhead_.name(); }

  void OnEnable() override;
  void Update() override;

 private:
  ClipPlayhead playhead_;
};

}  // namespace engine
