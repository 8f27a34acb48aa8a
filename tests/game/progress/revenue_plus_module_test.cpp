/*
 * Checks the food, offline and building multipliers of a scene, which start at 1 on Init. Refresh
 * calls make permanent changes and Temporary calls add a buff that the restore call removes. Only
 * a permanent offline change is written to the store, under a key that ends in the scene id.
 */
#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "game/progress/revenue_plus_module.h"

namespace game {
namespace {

class RevenuePlusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = engine::SettingsStore::Open(":memory:").store;
    ASSERT_TRUE(store);
    m().SetStore(store.get());
  }
  RevenuePlusModule& m() { return RevenuePlusModule::Instance(); }
  std::unique_ptr<engine::SettingsStore> store;
};

TEST_F(RevenuePlusTest, WondersStoreTheOfflineValueAtEachPermanentChange) {
  m().Init(2);
  m().RefreshOutlineAdditive(0.2f);
  EXPECT_FLOAT_EQ(store->GetFloat("PlayerAdd2", 0), 1.2f);
  m().RefreshOutlineAdditive(0.3f);
  EXPECT_FLOAT_EQ(store->GetFloat("PlayerAdd2", 0), 1.5f);
  EXPECT_FLOAT_EQ(m().GetOfflineAdditive(2), 1.5f);
  // One commit for each of the two changes; Init adds none.
  EXPECT_EQ(store->CommitCount(), 2);
  // A scene without wonders never writes its key.
  EXPECT_FALSE(store->HasKey("PlayerAdd3"));
  EXPECT_FLOAT_EQ(m().GetOfflineAdditive(3), 1.0f);
}

// The building value goes down where the others go up: 1 - 0.1 - 0.2 = 0.7, and 0.9 once the buff
// ends. Food goes 1 + 0.2 + 0.5 = 1.7, then back to 1.2.
TEST_F(RevenuePlusTest, FireworksOnWondersAndRestore) {
  m().Init(1);
  m().RefreshFoodAdditive(0.2f);
  m().RefreshBuildAdditive(0.1f);
  m().TemporaryFoodAdditive(0.5f);
  m().TemporaryOutlineAdditive(0.4f);
  m().TemporaryBuildingAdditive(0.2f);
  EXPECT_FLOAT_EQ(m().FoodAdditive, 1.7f);
  EXPECT_FLOAT_EQ(m().OfflineAdditive, 1.4f);
  EXPECT_FLOAT_EQ(m().BuildingAdditive, 0.7f);
  EXPECT_FALSE(store->HasKey("PlayerAdd1"));  // temporary values are not stored
  // A wonder bought under the buff stores the current value, temporary part included.
  m().RefreshOutlineAdditive(0.1f);
  EXPECT_FLOAT_EQ(store->GetFloat("PlayerAdd1", 0), 1.5f);
  m().RestoreNormalAddditive();
  EXPECT_FLOAT_EQ(m().FoodAdditive, 1.2f);
  EXPECT_FLOAT_EQ(m().OfflineAdditive, 1.1f);
  EXPECT_FLOAT_EQ(m().BuildingAdditive, 0.9f);
}

TEST_F(RevenuePlusTest, SceneEntryResetsEverything) {
  m().Init(1);
  m().RefreshFoodAdditive(0.5f);
  m().TemporaryOutlineAdditive(1);
  m().Init(2);
  m().RestoreNormalAddditive();
  EXPECT_FLOAT_EQ(m().FoodAdditive, 1);
  EXPECT_FLOAT_EQ(m().OfflineAdditive, 1);
  EXPECT_FLOAT_EQ(m().BuildingAdditive, 1);
  EXPECT_EQ(m().SceneId(), 2);
}

TEST_F(RevenuePlusTest, WithoutAStoreNothingIsStoredAndTheDefaultIsOne) {
  m().SetStore(nullptr);  // no application store either in tests
  m().Init(1);
  m().RefreshOutlineAdditive(0.5f);
  EXPECT_FLOAT_EQ(m().OfflineAdditive, 1.5f);
  // GetOfflineAdditive answers from the store, not from the live field, so without a store it
  // gives the default although the field is 1.5.
  EXPECT_FLOAT_EQ(m().GetOfflineAdditive(1), 1.0f);
}

}  // namespace
}  // namespace game
