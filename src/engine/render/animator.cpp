/*
 * Runs one playhead over the declared states, entering the first by default; a rejected Play
 * leaves the current state running.
 */
#include "engine/render/animator.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (layer != -1 && layer != 0) {
    LOG_ERROR("Animator on '{}': no layer {} (playing '{}')", gameObject().name(), layer, state);
    return;
  }
  const AnimClip* clip = FindClip(states, state);
  if (!clip) {
    LOG_ERROR("Animator on '{}': unknown state '{}'", gameObject().name(), state);
    return;
  }
  playhead_.Start(*clip, normalizedTime);
}

void Animator::CrossFade(const std::string& state, float, int layer, float normalizedTime) {
  Play(state, layer, normalizedTime);
}

// When enabled for objects made from content; again on Start for states code declares after adding.
void Animator::EnterDefaultState() {
  // Called on both enable and start, so the active check keeps the second call from restarting the
  // state or replacing one chosen by Play.
  if (!playhead_.active() && !states.empty()) playhead_.Start(states.front(), 0);
}

// Not halted at the end of a non-looping state; a negative speed runs back to 0 at most.
void Animator::Update() { playhead_.Advance(Time::deltaTime() * speed); }

}  // namespace engine
