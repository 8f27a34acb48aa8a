/*
 * Finds clips by name, runs a playhead through one in seconds, and converts clips to and from
 * JSON. Start copies the clip's name, length and loop flag, so the playhead keeps no pointer into
 * the clip list.
 */
#include "engine/render/anim_clip.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

const AnimClip* FindClip(const std::vector<AnimClip>& clips, const std::string& name) {
  for (const AnimClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

void ClipPlayhead::Start(const AnimClip& clip, double normalizedTime) {
  name_ = clip.name;
  length_ = std::max(0.0f, clip.length);
  loop_ = clip.loop;
  // Seconds, not a fraction: a clip of length 2 started at 0.25 begins at 0.5.
  time_ = std::max(0.0, normalizedTime) * length_;
  active_ = true;
}

void ClipPlayhead::Advance(double dt) {
  if (active_) time_ = std::max(0.0, time_ + dt);
}

double ClipPlayhead::normalizedTime() const {
  if (!active_) return 0;
  // Never wrapped: 5 seconds into a looping clip of length 2 reads 2.5, halfway through the third
  // pass.
  return length_ > 0 ? time_ / length_ : 1.0;
}

void to_json(nlohmann::ordered_json& j, const AnimClip& c) {
  j = nlohmann::ordered_json{{"name", c.name}, {"length", c.length}, {"loop", c.loop}};
}

void from_json(const nlohmann::ordered_json& j, AnimClip& c) {
  if (!j.is_object()) throw std::runtime_error("a clip must be an object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "name" && it.key() != "length" && it.key() != "loop")
      throw std::runtime_error("unknown clip member '" + it.key() + "'");
  // Filled apart from c, so a throw leaves c unchanged.
  AnimClip read;
  read.name = j.at("name").get<std::string>();
  read.length = j.value("length", read.length);
  read.loop = j.value("loop", read.loop);
  if (read.name.empty()) throw std::runtime_error("a clip needs a name");
  c = std::move(read);
}

}  // namespace engine
