/*
 * Checks that creating and destroying guide markers hands out the right ids and sends the right
 * events, that tutorial points are read from table rows, and that a guide step is reported to the
 * host. The manager is a singleton, so the tests call it directly and read the outcome from two
 * recorders in the fixture: world keeps the events heard and host keeps the step reports. SetUp
 * links the host before each test runs.
 */
#include "game/progress/guide_manager.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "game/progress/profile_test_support.h"

namespace game {
namespace {

class GuideManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::Instance().Link(nullptr, &host);
  }
  // Markers are announced at once, inside the call: no frame runs in these tests.
  const EventParams& Params(size_t i) { return *world.heard.at(i).params; }

  testing_support::EventWorld world;
  testing_support::RecordingHost host;
};

TEST_F(GuideManagerTest, IdsCountPerKindAndAreNeverReused) {
  GuideManager& g = GuideManager::Instance();
  EXPECT_EQ(g.CreateBubble(nullptr, "Icon/1008", nullptr, 0, nullptr), 1);
  EXPECT_EQ(g.CreateArrow({1, 2, 3}, nullptr), 1);
  EXPECT_EQ(g.CreateBubble(nullptr, "Icon/1008", nullptr, 0, nullptr), 2);
  g.DestroyBubble(2);
  g.DestroyBubble(2);
  g.DestroyArrow(1);
  EXPECT_EQ(g.CreateBubble(nullptr, "Icon/1008", nullptr, 0, nullptr), 3);
  EXPECT_EQ(g.CreateArrow({1, 2, 3}, nullptr), 2);

  std::vector<std::pair<int, int>> seen;  // event id, marker id
  // The marker id is the first parameter of creation and removal events alike, so one cast serves
  // all four event types. Bubbles and arrows count separately, which is why 131 and 133 both begin
  // with id 1.
  for (const auto& e : world.heard) seen.emplace_back(static_cast<int>(e.type), std::any_cast<int>((*e.params)[0]));
  // Removal of an id already removed still reaches the overlay, which ignores it.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{
                      {131, 1}, {133, 1}, {131, 2}, {132, 2}, {132, 2}, {134, 1}, {131, 3}, {133, 2}}));
}

TEST_F(GuideManagerTest, EventsCarryTheirParametersInOrder) {
  std::unique_ptr<engine::GameObject> target = engine::GameObject::CreateDetached("pad");
  int hideAsked = 0;
  GuideManager::Instance().CreateBubble(
      &target->transform(), "Icon/pelm_unlock", [&] { ++hideAsked; return true; }, 2.5f, nullptr);
  ASSERT_EQ(world.heard.size(), 1u);
  const EventParams& p = Params(0);
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(std::any_cast<int>(p[0]), 1);
  EXPECT_EQ(std::any_cast<engine::Handle<engine::Transform>>(p[1]).Get(), &target->transform());
  EXPECT_EQ(std::any_cast<std::string>(p[2]), "Icon/pelm_unlock");
  EXPECT_TRUE(std::any_cast<GuideCondition>(p[3])());
  // Only the line above has called the condition, so a count of 1 shows that the event carries the
  // caller's own lambda and that creating the bubble did not run it.
  EXPECT_EQ(hideAsked, 1);
  EXPECT_FLOAT_EQ(std::any_cast<float>(p[4]), 2.5f);
  // A null condition still fills its slot as an empty GuideCondition; any_cast would throw if the
  // slot held another type.
  EXPECT_FALSE(std::any_cast<GuideCondition>(p[5]));

  GuideManager::Instance().CreateArrow({4, 5, 6}, nullptr);
  const EventParams& a = Params(1);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(std::any_cast<int>(a[0]), 1);
  EXPECT_EQ(std::any_cast<engine::Vec3>(a[1]).y, 5);
}

TEST_F(GuideManagerTest, TutorialPointsComeFromTheirRows) {
  testing_support::ProgressTablesFixture tables;
  std::optional<engine::Vec3> p = GuideManager::Instance().GetGuildPoint(1);
  ASSERT_TRUE(p);
  EXPECT_FLOAT_EQ(p->x, 1.5f);
  EXPECT_FLOAT_EQ(p->z, -2.0f);
  EXPECT_FALSE(GuideManager::Instance().GetGuildPoint(2));
  EXPECT_FALSE(GuideManager::Instance().GetGuildPoint(99));
}

TEST_F(GuideManagerTest, StepEventReportsCashSceneAndSceneTime) {
  host.sceneSeconds = 42;
  GuideManager::Instance().SendGuideStepEvent(GuideStep::GS_MAKE_WINE_3);
  ASSERT_EQ(host.newbie.size(), 1u);
  EXPECT_EQ(host.newbie[0].step, 27);
  EXPECT_EQ(host.newbie[0].seconds, 42);
}

}  // namespace
}  // namespace game
