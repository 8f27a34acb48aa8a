#include "autoplay/steering.h"

#include <gtest/gtest.h>

namespace autoplay {
namespace {

using engine::Vec2;
using engine::Vec3;

TEST(AutoplaySteering, StickAxesAreTheGroundAxes) {
  struct Case {
    Vec3 to;
    Vec2 stick;
  } cases[] = {
      {{5, 0, 0}, {1, 0}}, {{0, 0, -2}, {0, -1}}, {{3, 7, 4}, {0.6f, 0.8f}},  // height is ignored
      {{0, 3, 0}, {0, 0}},                                                      // straight above: no way to go
  };
  for (const Case& c : cases) {
    Vec2 s = StickToward({0, 0, 0}, c.to);
    EXPECT_NEAR(s.x, c.stick.x, 1e-5f);
    EXPECT_NEAR(s.y, c.stick.y, 1e-5f);
  }
}

// A wall along x = 0 from z = -5 to z = 5: the way round goes through (0, 0, 6).
std::vector<Vec3> AroundTheWall(Vec3 from, Vec3 to) {
  if ((from.x < 0) != (to.x < 0)) return {from, {0, 0, 6}, to};
  return {from, to};
}

TEST(AutoplaySteering, WalksThePathCornerByCornerAndStopsThere) {
  int queries = 0;
  Steering s([&](Vec3 a, Vec3 b) {
    ++queries;
    return AroundTheWall(a, b);
  });
  Vec3 pos{-3, 0, 0};
  const Vec3 goal{3, 0, 0};
  const float stride = 0.1f;
  bool passedCorner = false;
  int frames = 0;
  for (double t = 0; frames < 1000; t += 1.0 / 60, ++frames) {
    Vec2 d = s.Step(pos, goal, 0.1f, t);
    if (d.Length() == 0) break;
    pos = pos + Vec3{d.x, 0, d.y} * stride;
    ASSERT_FALSE(pos.x > -0.05f && pos.x < 0.05f && pos.z < 5) << "walked through the wall at z " << pos.z;
    if (Flat(pos, {0, 0, 6}) < 0.3f) passedCorner = true;
  }
  EXPECT_LT(frames, 1000);
  EXPECT_TRUE(passedCorner);
  EXPECT_LE(Flat(pos, goal), 0.1f);
  EXPECT_LE(queries, 3) << "planned far more often than the goal moved";
}

TEST(AutoplaySteering, PlansAgainWhenTheGoalMovesOrTheChefMakesNoWay) {
  int queries = 0;
  Steering s([&](Vec3 a, Vec3 b) {
    ++queries;
    return std::vector<Vec3>{a, b};
  });
  s.Step({0, 0, 0}, {5, 0, 0}, 0.1f, 0);
  ASSERT_EQ(queries, 1);
  s.Step({0.1f, 0, 0}, {5, 0, 0}, 0.1f, 0.1);
  EXPECT_EQ(queries, 1);
  s.Step({0.2f, 0, 0}, {5, 0, 3}, 0.1f, 0.2);  // a new goal
  EXPECT_EQ(queries, 2);
  // Pushed against something for over a second without getting anywhere.
  for (double t = 0.3; t < 1.6; t += 0.1) s.Step({0.2f, 0, 0}, {5, 0, 3}, 0.1f, t);
  EXPECT_GE(queries, 3);
}

TEST(AutoplaySteering, ABlockedChefStepsAsideAndGetsRoundTheObstacle) {
  // A box from x 1 to 2, z -0.6 to 0.6, that the planner does not know about: the chef slides
  // nowhere when pushed straight into it.
  auto blocked = [](Vec3 p) { return p.x > 1 && p.x < 2 && p.z > -0.6f && p.z < 0.6f; };
  Steering s([](Vec3 a, Vec3 b) { return std::vector<Vec3>{a, b}; });
  Vec3 pos{0, 0, 0};
  const Vec3 goal{4, 0, 0};
  int frames = 0;
  for (double t = 0; frames < 1200; t += 1.0 / 60, ++frames) {
    Vec2 d = s.Step(pos, goal, 0.1f, t);
    if (d.Length() == 0) break;
    Vec3 next = pos + Vec3{d.x, 0, d.y} * 0.05f;
    if (!blocked(next)) pos = next;
  }
  EXPECT_LT(frames, 1200) << "stuck at " << pos.x << ", " << pos.z;
}

TEST(AutoplaySteering, NoWayAtAllStillHeadsStraightForTheGoal) {
  Steering s([](Vec3, Vec3) { return std::vector<Vec3>{}; });
  Vec2 d = s.Step({0, 0, 0}, {0, 0, 4}, 0.1f, 0);
  EXPECT_NEAR(d.y, 1, 1e-5f);
}

}  // namespace
}  // namespace autoplay
