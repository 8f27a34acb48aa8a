/*
 * Checks the markers that hang over characters, from their creation to the return of their
 * canvases. The fixture fills the world links with functions that build small object trees and
 * record each alpha, fill, sprite, text and recycled pool, so a test reads the records instead of
 * a picture. The links are set before Init and the manager, a shared instance, is shut after each
 * test while the records still exist.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/world/hud_manager.h"
#include "game/world/world_links.h"

using namespace engine;
using game::HUDManager;

namespace {

struct HudTest : ::testing::Test {
  void SetUp() override {
    auto& w = game::WorldLinks::Current();
    w.spawn = [this](const std::string& pool, bool) {
      spawned.push_back(pool);
      auto* go = GameObject::Create(pool);
      // The child names and nesting matter, since the markers work on these objects: the capacity
      // canvas carries its text under content, the others an icon and a charge image under work.
      if (pool == "CapacityCanvas") {
        auto* content = GameObject::Create("content", &go->transform());
        GameObject::Create("capacity", &content->transform());
      } else {
        auto* work = GameObject::Create("work", &go->transform());
        GameObject::Create("workIcon", &work->transform());
        GameObject::Create("Img_Charged", &work->transform());
      }
      return go;
    };
    // Recycling just notes the pool's name. The object stays alive, so a test can still use a
    // marker whose canvas has gone back.
    w.recycle = [this](const std::string& pool, GameObject*) { recycled.push_back(pool); };
    // Alphas are kept by object name, so two canvases of the same kind in one test would share an
    // entry.
    w.setAlpha = [this](GameObject& g, float a) { alpha[g.name()] = a; };
    w.setFill = [this](GameObject&, float f) { fill = f; };
    w.setSprite = [this](GameObject&, const std::string& s) { sprites.push_back(s); };
    w.setText = [this](GameObject&, const std::string& t) { text = t; };
    huds.Init();
    owner = GameObject::Create("Chef");
  }
  void TearDown() override {
    huds.Shut();
  }
  Engine engine;
  HUDManager& huds = HUDManager::Instance();
  GameObject* owner = nullptr;
  std::vector<std::string> spawned, recycled, sprites;
  std::map<std::string, float> alpha;
  // Starts at -1, which is no valid progress, so a fill that was not set cannot pass for one that
  // was.
  float fill = -1;
  std::string text;
};

TEST_F(HudTest, WorkerMarkerStartsHiddenAndShowsProgressAndIcon) {
  int called = 0;
  auto hud = huds.CreatePlayerHUD(owner, [&](game::HUD&) { ++called; });
  ASSERT_NE(hud, nullptr);
  // The callback runs during creation, before CreatePlayerHUD returns.
  EXPECT_EQ(called, 1);
  EXPECT_EQ(spawned, std::vector<std::string>{"PlayerCanvas"});
  EXPECT_EQ(hud->GO->transform().parent(), &HUDManager::GetHUDRoot()->transform());
  EXPECT_EQ(alpha["work"], 0);
  hud->SetWorkProgress(true, 0.4f);
  EXPECT_EQ(alpha["work"], 1);
  EXPECT_FLOAT_EQ(fill, 0.4f);
  hud->SetWorkIcon("fish");
  hud->SetWorkIcon("fish");  // already shown: nothing loaded
  EXPECT_EQ(sprites, std::vector<std::string>{"Hud/fish"});
  EXPECT_EQ(huds.CreateNpcHUD(nullptr), nullptr);
}

TEST_F(HudTest, MarkersMoveAtMostEveryTenthOfASecondAndOnlyWhenOwnerMoved) {
  auto hud = huds.CreateNpcHUD(owner);
  owner->transform().SetPosition({1, 0, 0});
  int moves = 0;
  Vec3 last = hud->GO->transform().position();
  // Sixty frames make one second, room for about ten moves at one per tenth. The owner moved once
  // before the loop, so just one move may be seen.
  for (int f = 0; f < 60; ++f) {
    huds.Update(1.0f / 60, 1.0f / 60);
    Vec3 now = hud->GO->transform().position();
    if (!NearlyEqual(now, last, 1e-6f)) ++moves;
    last = now;
  }
  EXPECT_EQ(moves, 1);  // the owner stood still after the first move
  // The marker sits 1.8 above its owner, the height it has when none is set.
  EXPECT_TRUE(NearlyEqual(last, {1, 1.8f, 0}));
}

TEST_F(HudTest, CapacityMarkerIsInvisibleUntilShown) {
  auto hud = huds.CreateCapacityHUD(owner);
  EXPECT_EQ(hud->AssetName, "CapacityCanvas");
  EXPECT_EQ(alpha["content"], 0);
  // The third argument is the marker's height above its owner and replaces the default.
  hud->SetCapacity(3, 8, 2.5f);
  EXPECT_EQ(text, "3/8");
  EXPECT_FLOAT_EQ(hud->Height, 2.5f);
  hud->SetActive(true);
  EXPECT_EQ(alpha["content"], 1);
}

TEST_F(HudTest, RemoveOnlyManagedAndShutReturnsEveryCanvas) {
  auto a = huds.CreatePlayerHUD(owner);
  auto b = huds.CreateCapacityHUD(owner);
  auto stray = std::make_shared<game::HUDNpc>();
  huds.RemoveHUD(stray, true);  // not managed: nothing, not even a shut
  EXPECT_TRUE(recycled.empty());
  huds.RemoveHUD(a, true);
  EXPECT_EQ(recycled, std::vector<std::string>{"PlayerCanvas"});
  // A marker whose canvas has already gone back can be managed again; together with b that makes
  // two.
  huds.AddHUD(owner, a);
  EXPECT_EQ(huds.Count(), 2u);
  b->NeedRemove = true;
  // A marker flagged for removal goes on the next Update, even one much shorter than the tenth of
  // a second between moves.
  huds.Update(0.01f, 0.01f);
  EXPECT_EQ(huds.Count(), 1u);
  huds.Shut();
  EXPECT_EQ(huds.Count(), 0u);
  // One return is a's from RemoveHUD and one is b's from Update. Shut drops a without returning
  // its canvas twice.
  EXPECT_EQ(recycled.size(), 2u);  // a's canvas had already gone back
}

}  // namespace
