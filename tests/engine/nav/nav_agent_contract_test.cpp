// Behaviour both agents share, run on the mesh agent (on the test street) and the straight-line agent.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/nav/nav_agent_core.h"
#include "engine/nav/straight_nav_agent.h"
#include "nav_test_scene.h"

namespace engine {
namespace {

// A test parameter holding a label and a factory. It is a factory rather than an agent because
// each test, and each pass of a loop within one, needs a fresh agent without leftover state.
struct AgentKind {
  const char* name;
  std::function<std::unique_ptr<INavAgent>()> make;
};

// googletest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the object's raw bytes.
void PrintTo(const AgentKind& k, std::ostream* os) { *os << k.name; }

const AgentKind kKinds[] = {
    {"Mesh", [] { return std::make_unique<NavAgentCore>(test::TestStreet()); }},
    {"Straight", [] { return std::make_unique<StraightNavAgent>(); }},
};

// Start and goal lie 10 units apart in a straight line. The mesh agent has to go around the box,
// so its path is longer, and tests read the length from the agent instead of assuming 10.
constexpr Vec3 kStart{-5, 0, 0};
constexpr Vec3 kGoal{5, 0, 0};  // behind the box on the street

class NavAgentContract : public testing::TestWithParam<AgentKind> {
 protected:
  std::unique_ptr<INavAgent> Placed(Vec3 at = kStart) {
    auto agent = GetParam().make();
    // Enabling has to come first, because a disabled agent refuses Warp.
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->Warp(at));
    return agent;
  }
};

TEST_P(NavAgentContract, DefaultsAndSynchronousPlanning) {
  auto agent = GetParam().make();
  EXPECT_FALSE(agent->enabled());
  EXPECT_FLOAT_EQ(agent->speed(), 3.5f);
  EXPECT_FLOAT_EQ(agent->acceleration(), 8.0f);
  EXPECT_FLOAT_EQ(agent->angularSpeed(), 120.0f);
  EXPECT_FLOAT_EQ(agent->stoppingDistance(), 0.0f);
  EXPECT_TRUE(agent->updatePosition());
  EXPECT_TRUE(agent->updateRotation());
  EXPECT_FALSE(agent->isStopped());
  // Complete is also the status before a destination has been set, so it does not by itself mean
  // that a path exists; hasPath tells that.
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);

  agent = Placed();
  ASSERT_TRUE(agent->SetDestination(kGoal));
  // Planning is finished by the time SetDestination returns, so callers need not wait a frame for
  // the path.
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  // A detour may only make the path longer than the straight line, hence a lower bound with a
  // small margin for rounding.
  EXPECT_GE(agent->remainingDistance(), Distance(kStart, kGoal) - 1e-3f);
}

TEST_P(NavAgentContract, PropertiesSetWhileDisabledAreHarmless) {
  auto agent = GetParam().make();
  // A disabled agent still takes a position, while the destination and the warp that follow are
  // refused.
  agent->SetPosition({-5, 0, 1});
  EXPECT_FALSE(agent->SetDestination(kGoal));
  EXPECT_FALSE(agent->Warp(kGoal));
  agent->ResetPath();
  agent->SetStoppingDistance(0.5f);
  agent->SetSpeed(2.0f);
  agent->SetAcceleration(4.0f);
  agent->SetAngularSpeed(90.0f);
  agent->SetIsStopped(true);
  agent->SetIsStopped(false);
  agent->SetUpdatePosition(false);
  agent->SetUpdateRotation(false);
  agent->Step(0.5f);
  EXPECT_FALSE(agent->enabled());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), Vec3{});
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
  EXPECT_NEAR(agent->position().x, -5, 1e-6f);

  // The stored values hold once enabled.
  agent->SetEnabled(true);
  EXPECT_FLOAT_EQ(agent->stoppingDistance(), 0.5f);
  EXPECT_FLOAT_EQ(agent->speed(), 2.0f);
  EXPECT_FLOAT_EQ(agent->acceleration(), 4.0f);
  EXPECT_FLOAT_EQ(agent->angularSpeed(), 90.0f);
  EXPECT_FALSE(agent->updatePosition());
  EXPECT_FALSE(agent->updateRotation());
  ASSERT_TRUE(agent->SetDestination(kGoal));
  agent->Step(1.0f);
  // Velocity is reported at the full set speed after one step, even with position updates turned
  // off.
  EXPECT_NEAR(Distance(agent->velocity(), {}), 2.0f, 1e-3f);

  // Disabling drops the path and the velocity.
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), Vec3{});
}

// Walks to the goal at a fixed frame length and checks every frame: no step beyond the speed (but for
// the clamp margin), never past the destination, stopped within the stopping distance with velocity
// exactly zero from the first frame there.
TEST_P(NavAgentContract, StopsWithinTheStoppingDistanceAtAnyFrameLength) {
  // The long frames force an overshoot: at the default speed of 3.5, a 5 second frame allows 17.5
  // units, more than the 10 to the goal in a straight line.
  const float dts[] = {1.0f / 120, 1.0f / 60, 1.0f / 30, 0.1f, 0.25f, 1.0f / 3, 1.0f, 5.0f};
  const float stops[] = {0.0f, 0.17f, 1.0f};
  for (float dt : dts) {
    for (float stop : stops) {
      SCOPED_TRACE(testing::Message() << "dt " << dt << " stopping " << stop);
      auto agent = Placed();
      agent->SetStoppingDistance(stop);
      ASSERT_TRUE(agent->SetDestination(kGoal));
      Vec3 dest = agent->destination();
      float pathLength = agent->remainingDistance();
      // Assumes full speed from the first frame, with no run-up. For a path of 10, a stopping
      // distance of 1 and 0.25 s frames, this is 9 / 0.875 = 10.3, so the agent arrives in frame
      // 11.
      int expectedFrames = static_cast<int>(std::ceil((pathLength - stop) / (agent->speed() * dt)));
      int arrivedAt = -1;
      float lastRemaining = pathLength;
      // The two extra frames check that an agent that has arrived stays where it is with zero
      // velocity.
      for (int frame = 1; frame <= expectedFrames + 2; ++frame) {
        Vec3 before = agent->position();
        agent->Step(dt);
        float step = Distance(before, agent->position());
        EXPECT_LE(step, agent->speed() * dt + 2e-3f);
        EXPECT_LE(agent->remainingDistance(), lastRemaining + 1e-5f);
        lastRemaining = agent->remainingDistance();
        // Measured in a straight line from the agent's real position, independent of the remaining
        // distance the agent reports.
        bool within = Distance(agent->position(), dest) <= stop;
        if (within && arrivedAt < 0) arrivedAt = frame;
        if (within) {
          EXPECT_EQ(agent->velocity(), Vec3{}) << "frame " << frame;
        } else {
          EXPECT_GT(agent->velocity().SqrLength(), 1e-10f) << "frame " << frame;
        }
      }
      EXPECT_EQ(arrivedAt, expectedFrames);
      EXPECT_LE(Distance(agent->position(), dest), stop);
      // The agent must halt at the edge of the stopping distance instead of running on inside it:
      // with 1.0, at least 0.998 has to remain.
      EXPECT_GE(agent->remainingDistance(), std::max(0.0f, stop - 2e-3f));
      if (stop == 0) {
        // With no stopping distance the last step must land on the destination exactly, so no
        // tolerance is given.
        EXPECT_EQ(agent->position(), dest);
      }
    }
  }
}

TEST_P(NavAgentContract, StoppedAgentHoldsItsPathAndResumes) {
  auto agent = Placed();
  ASSERT_TRUE(agent->SetDestination(kGoal));
  agent->Step(0.5f);
  Vec3 at = agent->position();
  agent->SetIsStopped(true);
  // Stopping zeroes the velocity at once, before another Step.
  EXPECT_EQ(agent->velocity(), Vec3{});
  agent->Step(0.5f);
  EXPECT_EQ(agent->position(), at);
  EXPECT_TRUE(agent->hasPath());
  agent->SetIsStopped(false);
  agent->Step(0.5f);
  // Half a second at 3.5 covers 1.75 units. The straight-line distance equals the distance walked
  // only while no corner is passed, which holds this close to the start.
  EXPECT_NEAR(Distance(agent->position(), at), agent->speed() * 0.5f, 1e-3f);
}

TEST_P(NavAgentContract, ResetPathAndWarpDropThePath) {
  auto agent = Placed();
  ASSERT_TRUE(agent->SetDestination(kGoal));
  agent->Step(0.2f);
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), Vec3{});
  EXPECT_EQ(agent->destination(), agent->position());
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
  Vec3 at = agent->position();
  agent->Step(0.2f);
  EXPECT_EQ(agent->position(), at);

  // ResetPath has already dropped the first path, so a new one is needed to show that Warp drops
  // it too.
  ASSERT_TRUE(agent->SetDestination(kGoal));
  ASSERT_TRUE(agent->Warp({-6, 0, 2}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(agent->position().x, -6, 1e-3f);
  EXPECT_NEAR(agent->position().z, 2, 1e-3f);
}

TEST_P(NavAgentContract, TurnsTowardsItsTravelAtTheAngularSpeed) {
  // This route is free of the box, so both agents head along +x from the first step and the same
  // angles apply to both.
  auto agent = Placed({-8, 0, 4});
  ASSERT_TRUE(agent->SetDestination({8, 0, 4}));  // straight along +x through the side gap
  agent->Step(0.25f);
  Quat facing = Quat::LookRotation(Vec3::Right());
  // The desired rotation points along the travel at once; the actual rotation follows at the
  // limited rate.
  EXPECT_NEAR(Angle(agent->desiredRotation(), facing), 0.0f, 0.5f);
  EXPECT_NEAR(Angle(agent->rotation(), Quat::Identity()), 30.0f, 0.5f);  // 120 deg/s for 0.25 s
  // 60 of the 90 degrees are left, which 0.5 s at 120 degrees per second just covers.
  agent->Step(0.5f);
  EXPECT_NEAR(Angle(agent->rotation(), facing), 0.0f, 0.5f);
}

TEST_P(NavAgentContract, ExternalMovesAreKept) {
  auto agent = Placed();
  ASSERT_TRUE(agent->SetDestination(kGoal));
  agent->SetPosition({-5, 0, 0.5f});
  EXPECT_EQ(agent->position(), (Vec3{-5, 0, 0.5f}));
  // Moving the agent from outside keeps its path, unlike Warp.
  EXPECT_TRUE(agent->hasPath());
  agent->SetRotation(Quat::AngleAxis(90, Vec3::Up()));
  EXPECT_EQ(agent->rotation(), Quat::AngleAxis(90, Vec3::Up()));
}

TEST_P(NavAgentContract, NonFiniteInputIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each axis gets a bad value once, and each pass starts with a fresh agent so that an earlier
  // refusal can't hide a later one.
  for (Vec3 bad : {Vec3{nan, 0, 0}, Vec3{0, inf, 0}, Vec3{0, 0, -inf}}) {
    auto agent = Placed();
    Vec3 at = agent->position();
    EXPECT_FALSE(agent->SetDestination(bad));
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Invalid);
    EXPECT_FALSE(agent->Warp(bad));
    // SetPosition returns nothing, so the refusal shows only in the unchanged position after the
    // step.
    agent->SetPosition(bad);
    agent->Step(0.5f);
    EXPECT_EQ(agent->position(), at);
    EXPECT_EQ(agent->velocity(), Vec3{});
  }
}

// The label becomes the suffix of the test name. googletest accepts only letters, digits and
// underscores there, and the labels must differ.
INSTANTIATE_TEST_SUITE_P(Agents, NavAgentContract, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<AgentKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
