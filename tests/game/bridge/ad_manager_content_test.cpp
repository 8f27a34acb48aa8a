/*
 * Checks the advert object as the scene loader builds it from JSON, and the defaults it has when
 * built directly. The scene tests share one order: register the components, attach a scripted host
 * with its developer answer, build and add the scene roots, then fetch the object through
 * AdManager::Instance(). Rewarded requests then show which settings took effect, by what the
 * callback hears and whether the host is asked for a video.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/scene_file.h"
#include "game/bridge/ad_backend_manager.h"
#include "game/bridge/ad_manager.h"

namespace {

TEST(AdManagerContent, SettingsComeFromTheBootSceneAndAnswersFindTheObjectByItsName) {
  // The component types have to be registered before the loader meets "type":"AdManager" in the
  // scene text.
  game::RegisterBridgeComponents();
  engine::Engine engine;
  engine::ScriptedHost host(engine.hostInbox());
  // The scene's NeedCloseAd holds only when the host reports the developer switch on, so this
  // answer must be in place before the roots are added.
  host.AnswerBool("IsEnableGMTool", true);
  engine.SetHost(&host);
  const auto file = engine::Json::parse(R"({"name":"Boot","children":[{"name":"Adverts",
      "components":[{"type":"AdManager","NeedCloseAd":true,"NoServerBackend":false,
      "ConfigHost":"http://127.0.0.1:9","ConfigGameId":"12","HostObjectName":"AdObject"}]}]})");
  std::string error;
  auto roots = engine::SceneLoader::BuildSceneRoots(file, "Boot.json", error);
  ASSERT_TRUE(error.empty()) << error;
  engine.AddRoots(std::move(roots), 1);

  game::AdManager* ads = game::AdManager::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->NeedCloseAd);
  EXPECT_FALSE(ads->NoServerBackend);
  EXPECT_EQ(ads->ConfigHost, "http://127.0.0.1:9");
  EXPECT_EQ(ads->ConfigGameId, "12");
  // The inbox name comes from HostObjectName, not from the scene node, which is called "Adverts".
  EXPECT_TRUE(engine.hostInbox().HasReceiver("AdObject"));

  game::AdBackendManager backend;
  backend.IsInit = backend.IsRewardAdEnabled = true;
  ads->SetBackend(&backend);
  // Left on, NeedCloseAd would grant the reward at once, and the answer posted to the inbox would
  // prove nothing.
  ads->NeedCloseAd = false;
  host.AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
  std::vector<std::string> heard;
  ads->ShowRewardedAd("1", game::ADType::GetBigFish, [&](const std::string& t) { heard.push_back(t); });
  engine.hostInbox().Post("AdObject", game::AdManager::kShowRewardResult, "AdSuccess");
  // Posting only queues the answer; the frame delivers it to the callback.
  engine.RunFrames(1, 1.0 / 60);
  EXPECT_EQ(heard, std::vector<std::string>{"AdSuccess"});
  // The host is destroyed before the engine, being declared after it, so the engine must let go of
  // it first.
  engine.SetHost(nullptr);
}

// The boot scene's NeedCloseAd grants every reward, so it holds only under the developer switch.
TEST(AdManagerContent, BootSwitchOffHoldsOnlyUnderTheDeveloperSwitch) {
  game::RegisterBridgeComponents();
  for (bool developer : {false, true}) {
    for (bool bootCloseAd : {false, true}) {
      SCOPED_TRACE(std::string("developer ") + (developer ? "on" : "off") + ", boot NeedCloseAd " +
                   (bootCloseAd ? "true" : "false"));
      // Each of the four combinations gets its own engine and host, so no switch value or journal
      // entry carries over to the next.
      engine::Engine engine;
      engine::ScriptedHost host(engine.hostInbox());
      host.AnswerBool("IsEnableGMTool", developer);
      host.AnswerBool("CallJavaDirect", "IsAdRewardReady", true);
      engine.SetHost(&host);
      auto file = engine::Json::parse(R"({"name":"Boot","children":[{"name":"Adverts",
          "components":[{"type":"AdManager","NoServerBackend":true}]}]})");
      file["children"][0]["components"][0]["NeedCloseAd"] = bootCloseAd;
      std::string error;
      engine.AddRoots(engine::SceneLoader::BuildSceneRoots(file, "Boot.json", error), 1);
      game::AdManager* ads = game::AdManager::Instance();
      ASSERT_NE(ads, nullptr) << error;
      game::AdBackendManager backend;
      backend.IsInit = backend.IsRewardAdEnabled = true;
      ads->SetBackend(&backend);

      // Only developer on together with a boot value of true leaves the switch in force; the other
      // three combinations must read false, even where the scene says true.
      const bool inForce = developer && bootCloseAd;
      EXPECT_EQ(ads->NeedCloseAd, inForce);
      EXPECT_EQ(ads->IsEnableGMTool(), developer) << "the main HUD's GMBtn";
      std::vector<std::string> heard;
      ads->ShowRewardedAd("1", game::ADType::GetBigFish, [&](const std::string& t) { heard.push_back(t); });
      // In force, the reward is granted before the call returns. Otherwise the host reports a
      // video ready and the callback stays silent, because no answer has been posted.
      EXPECT_EQ(heard, inForce ? std::vector<std::string>{"AdSuccess"} : std::vector<std::string>{});
      bool askedHost = false;
      // rfind with position 0 tests for a prefix, so the call is found whatever its last argument
      // is.
      for (const engine::HostCall& call : host.Journal())
        askedHost |= call.ToString().rfind("callJava(ShowRewardVideoAd", 0) == 0;
      EXPECT_EQ(askedHost, !inForce) << "without the switch the host plays the video";
      engine.SetHost(nullptr);
    }
  }
}

// Built without a scene, the object shows its plain member defaults: adverts on, no service used,
// and no host or game id to ask with.
TEST(AdManagerContent, ShippedDefaultsAskNoServiceAndKeepAdvertsOn) {
  game::AdManager defaults;
  EXPECT_FALSE(defaults.NeedCloseAd);
  EXPECT_TRUE(defaults.NoServerBackend);
  EXPECT_TRUE(defaults.ConfigHost.empty());
  EXPECT_TRUE(defaults.ConfigGameId.empty());
}

}  // namespace
