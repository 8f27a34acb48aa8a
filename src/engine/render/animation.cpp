/*
 * Plays one clip at a time by name; an unknown name leaves the current clip running, a known one
 * restarts from 0.
 */
#include "engine/render/animation.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

bool Animation::Play() { return Play(clip); }

bool Animation::Play(const std::string& name) {
  const AnimClip* c = FindClip(clips, name);
  if (!c) {
    LOG_ERROR("Animation on '{}': unknown clip '{}'", gameObject().name(), name);
    return false;
  }
  playhead_.Start(*c, 0);
  return true;
}

void Animation::OnEnable() {
  if (playAutomatically && !clip.empty()) Play();
}

void Animation::Update() {
  // A finished clip is no longer advanced, so its time rests at or just past its length.
  if (isPlaying()) playhead_.Advance(Time::deltaTime());
}

}  // namespace engine
