#pragma once
// State playback for a model: the states its template declares, the one playing and how far it is.
// Only the base layer exists.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/render/anim_clip.h"

namespace engine {

class Animator : public Component {
 public:
  std::vector<AnimClip> states;  // the first one plays when enabled or started, unless one was played
  float speed = 1.0f;            // playback rate; game (scaled) time

  // Plays `state` from `normalizedTime` (0: its start), also when it is already playing. An unknown
  // state, or a layer other than -1 / 0, is logged and ignored.
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
  // Nothing is blended headless: the same as Play.
  void CrossFade(const std::string& state, float transitionDuration, int layer = -1, float normalizedTime = 0.0f);

  bool HasState(const std::string& state) const { return FindClip(states, state) != nullptr; }
  const std::string& currentState() const { return playhead_.name(); }  // "" before any
  bool IsInState(const std::string& state) const { return playhead_.active() && playhead_.name() == state; }
  double normalizedTime() const { return playhead_.normalizedTime(); }
  bool IsStateFinished() const { return playhead_.finished(); }

  // Switching the object off and on again starts over from the first state, as pooled models expect.
  void OnEnable() override { EnterDefaultState(); }
  void OnDisable() override { playhead_.Reset(); }
  void Start() override { EnterDefaultState(); }
  void Update() override;

 private:
  void EnterDefaultState();
  ClipPlayhead playhead_;
};

}  // namespace engine
