/*
 * Checks that WireBuildingFrameServices connects the building hooks to the object pools and timers
 * without replacing hooks that are already set. Models then travel from a named pool through Spawn
 * and back through Recycle.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/buildings/building_world.h"
#include "game/buildings/frame_wiring.h"
#include "game/frame/simple_pool.h"

namespace game {
namespace {

class FrameWiringTest : public ::testing::Test {
 protected:
  // Wiring keeps hooks it finds set, so leftovers from another test would hide the ones under
  // test.
  void SetUp() override { BuildingWorld::Current() = BuildingWorld{}; }
  void TearDown() override {
    SimplePool::Instance().DestroyAllPools();
  }
  engine::Engine engine;
};

TEST_F(FrameWiringTest, ModelsComeFromAndGoBackToTheNamedPools) {
  auto templ = std::shared_ptr<const engine::GameObject>(engine::GameObject::CreateDetached("Fish"));
  auto* root = engine::GameObject::Create("Pool");
  SimplePool::Instance().CreatePool("Fish", templ, 0, 20, &root->transform());
  WireBuildingFrameServices(nullptr);
  engine::GameObject* fish = bworld::Spawn("Fish");
  ASSERT_NE(fish, nullptr);
  EXPECT_EQ(fish->name(), "Fish");
  bworld::Recycle("Fish", fish);
  EXPECT_EQ(SimplePool::Instance().GetPool("Fish")->IdleCount(), 1u);
  engine::LogCapture log;
  // An unknown pool name gives null and a log message that contains the name.
  EXPECT_EQ(bworld::Spawn("NoSuchPool"), nullptr);
  EXPECT_TRUE(log.Contains("no pool named 'NoSuchPool'"));
}

TEST_F(FrameWiringTest, HooksAlreadySetAreKept) {
  int spawned = 0;
  // Counts its calls, so the test can tell that Spawn still goes through this hook after the
  // wiring.
  BuildingWorld::Current().spawn = [&](const std::string&, bool) -> engine::GameObject* {
    ++spawned;
    return nullptr;
  };
  WireBuildingFrameServices(nullptr);
  bworld::Spawn("Fish");
  EXPECT_EQ(spawned, 1);
  // Hooks that were empty are filled in, even though spawn was kept.
  EXPECT_TRUE(BuildingWorld::Current().addTimer);
  EXPECT_EQ(BuildingWorld::Current().sceneId(), 0);  // no running game yet
}

}  // namespace
}  // namespace game
