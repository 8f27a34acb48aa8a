#pragma once
// Timed clips shared by the Animator's states and the legacy Animation's clips: a declared clip and
// the playhead that runs through one.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// In content: {"name": "Run", "length": 0.8, "loop": true}.
struct AnimClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  bool operator==(const AnimClip&) const = default;
};

const AnimClip* FindClip(const std::vector<AnimClip>& clips, const std::string& name);

class ClipPlayhead {
 public:
  void Start(const AnimClip& clip, double normalizedTime);
  void Advance(double dt);  // never runs back before the start
  void Reset() { *this = ClipPlayhead(); }

  bool active() const { return active_; }
  const std::string& name() const { return name_; }
  bool loop() const { return loop_; }
  double seconds() const { return time_; }
  // Grows past 1 as a state runs on: the whole part counts completed passes (a looping clip's
  // position in its pass is the fraction). A clip of no length reads 1 at once.
  double normalizedTime() const;
  // A non-looping clip that reached its end.
  bool finished() const { return active_ && !loop_ && normalizedTime() >= 1.0; }

 private:
  std::string name_;
  double length_ = 0;
  bool loop_ = false;
  double time_ = 0;
  bool active_ = false;
};

void to_json(nlohmann::ordered_json& j, const AnimClip& c);
void from_json(const nlohmann::ordered_json& j, AnimClip& c);

}  // namespace engine
