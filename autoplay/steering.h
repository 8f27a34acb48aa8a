#pragma once
// Turns a walk along a path into stick directions: head for the next corner, take the next one
// once close, and plan again when the goal moves, the path runs out or the chef stops making way;
// a chef that makes no way steps aside for a moment before it tries again.
#include <functional>
#include <vector>

#include "engine/math.h"

namespace autoplay {

// Corners from `from` to `to`, start first; empty when there is no way.
using PathQuery = std::function<std::vector<engine::Vec3>(engine::Vec3 from, engine::Vec3 to)>;

// The street's navigation mesh; a straight line while none is built.
PathQuery NavMeshPath();

// The stick direction that walks from `from` toward `to` (stick x is world x, stick y world z).
engine::Vec2 StickToward(engine::Vec3 from, engine::Vec3 to);

class Steering {
 public:
  explicit Steering(PathQuery query) : query_(std::move(query)) {}

  // Where to push the stick this frame; zero once within `arrive` of the goal (ground distance).
  engine::Vec2 Step(engine::Vec3 position, engine::Vec3 goal, float arrive, double now);
  const std::vector<engine::Vec3>& Path() const { return path_; }
  int Replans() const { return replans_; }

 private:
  void Plan(engine::Vec3 position, engine::Vec3 goal, double now);

  PathQuery query_;
  std::vector<engine::Vec3> path_;
  size_t next_ = 0;
  engine::Vec3 goal_;
  bool planned_ = false;
  double plannedAt_ = 0;
  engine::Vec3 progressFrom_;
  double progressAt_ = 0;
  int replans_ = 0;
  // Pushed against something: a short sidestep, to the other side each time.
  double sidestepUntil_ = -1;
  engine::Vec2 sidestep_;
  int sidesteps_ = 0;
};

// Ground distance (x and z only).
float Flat(engine::Vec3 a, engine::Vec3 b);

}  // namespace autoplay
