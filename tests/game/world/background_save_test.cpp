// A phone may kill the game in the background without a stop; what a stop stores must be stored
// when the application goes there.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/store/settings_store.h"
#include "game/progress/emotion_module.h"
#include "game/progress/global.h"
#include "startup_chain.h"

namespace game {
namespace {

TEST_F(StartupChain, GoingToTheBackgroundStoresTheOfflineRecordAndTheMoodCounters) {
  Scene* scene = BootIntoFirstStreet();
  ASSERT_NE(scene, nullptr);
  engine::SettingsStore* store = Global::Instance().Store();
  ASSERT_NE(store, nullptr);
  const int sceneId = Global::Instance().CurrentSceneId();
  store->SetString("OfflineData", "");
  EmotionModule::Instance().TotalCustomers = 7;
  EmotionModule::Instance().AngryNum = 2;
  app->Engine().SendApplicationPause(true);
  EXPECT_NE(store->GetString("OfflineData", ""), "");
  EXPECT_EQ(store->GetInt(EmotionModule::Key("TotalCustomers", sceneId), 0), 7);
  EXPECT_EQ(store->GetInt(EmotionModule::Key("AngryNum", sceneId), 0), 2);
  app->Engine().SendApplicationPause(false);
  app->Frame();
  EXPECT_EQ(EmotionModule::Instance().TotalCustomers, 7) << "the scene plays on with its counters";
}

}  // namespace
}  // namespace game
