#include <gtest/gtest.h>

#include "../progress/profile_test_support.h"
#include "building_test_support.h"
#include "game/buildings/frame_wiring.h"

namespace game::test {
namespace {

// The shelves go through the real profile store and come back in a new process' view of it.
TEST(KitchenRestartTest, ShelvesSurviveARestart) {
  testing_support::ProfileOnDisk disk;
  ASSERT_TRUE(disk.IsOpen());
  disk.profile().Init();
  disk.profile().SetGuideStape(10);  // past the tutorial: a start keeps the store
  World world;
  world.typeUnlocked[20000] = true;
  auto& w = BuildingWorld::Current();
  w.getString = nullptr;
  w.setString = nullptr;
  WireBuildingFrameServices(nullptr);

  Kitchen* k = world.MakeKitchen(CookType::Cook, {1001}, 3011001);
  for (int i = 0; i < 4; ++i) k->PutItem(world.MakeItem(1001), nullptr);
  world.TickFlights(1);
  k->gameObject().SetActive(false);
  disk.Restart();
  EXPECT_EQ(disk.store().GetString("1_3011001", ""), R"({"0":[1001,1001,1001,1001]})");

  Kitchen* again = world.MakeKitchen(CookType::Cook, {1001}, 3011001);
  ASSERT_EQ(again->Containers()[0]->Items().size(), 4u);
  EXPECT_FLOAT_EQ(again->Containers()[0]->Items()[3]->go->transform().localPosition().y, 0.75f);
}

}  // namespace
}  // namespace game::test
