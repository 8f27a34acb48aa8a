// Nothing a player does with the stick walks the chef off the first street: held in each of eight
// directions for half a minute, from the start point and from every pad, at normal and at eight
// times speed (longer steps), the chef stays on the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "autoplay/live_view.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/characters/player.h"
#include "game/data/stage_readers.h"
#include "game/data/stage_rows.h"
#include "game/progress/progress_tables.h"
#include "game/world/camera_manager.h"
#include "kit/joystick/joystick.h"
#include "startup_chain.h"

namespace game {
namespace {

// The first street's ground, as shipped.
constexpr float kMinX = -15, kMaxX = 13, kMinZ = -10, kMaxZ = 11.5f;

struct StreetEdges : StartupChain {
  void SetUp() override {
    StartupChain::SetUp();
    scene = BootIntoFirstStreet();
    ASSERT_NE(scene, nullptr);
    // Walkers would only slow the frames down; the edges are about the chef.
    SpawnerLinks::Current().makeCustomer = [](auto&&...) { return std::shared_ptr<ISpawnedNpc>(); };
    for (int i = 0; i < 200 && !(scene->IsCompelted() && autoplay::FindLiveStick()); ++i) app->Frame();
    ASSERT_TRUE(scene->IsCompelted());
    stick = autoplay::FindLiveStick();
    ASSERT_NE(stick, nullptr);
    player = scene->GetPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetRoot(), nullptr);
  }
  std::vector<engine::Vec3> Starts() const {
    std::vector<engine::Vec3> out{scene->StartPoint->position()};
    for (const TBUnlockBase& u : Tables().unlock->GetAllRows())
      if (UnlockMapId(u) == 1)
        if (auto at = UnlockPosition(u)) out.push_back(*at);
    return out;
  }
  Scene* scene = nullptr;
  kit::Joystick* stick = nullptr;
  Player* player = nullptr;
};

TEST_F(StreetEdges, HoldingTheStickAnywayNeverLeavesTheGround) {
  engine::LogCapture log;
  const std::vector<engine::Vec3> starts = Starts();
  ASSERT_GT(starts.size(), 10u);
  for (const double speed : {1.0, 8.0}) {
    app->Engine().SetTimeScale(speed);
    for (size_t s = 0; s < starts.size(); ++s) {
      for (int d = 0; d < 8; ++d) {
        SCOPED_TRACE(testing::Message() << "speed " << speed << ", start " << s << ", direction " << d * 45);
        const float a = static_cast<float>(d) * 3.14159265f / 4;
        const engine::Vec2 dir{std::cos(a), std::sin(a)};
        CameraManager::Instance().SetAutoFollow(false);
        player->GetRoot()->SetPosition(starts[s]);
        app->Frame();
        const engine::Vec3 from = player->GetRoot()->position();
        float lowest = from.y;
        for (double t = 0; t < 30; t += speed / 60) {
          stick->Hold(dir);
          app->Frame();
          lowest = std::min(lowest, player->GetRoot()->position().y);
        }
        stick->Release();
        app->Frame();
        const engine::Vec3 at = player->GetRoot()->position();
        EXPECT_GT(lowest, -0.5f);
        EXPECT_TRUE(at.x > kMinX && at.x < kMaxX && at.z > kMinZ && at.z < kMaxZ) << at.x << ", " << at.z;
        engine::Vec3 moved = at - from;
        moved.y = 0;
        EXPECT_GT(moved.Length(), 0.5f) << "the stick did not walk the chef";
      }
    }
  }
  EXPECT_FALSE(log.Contains("fell off the street"));
}

TEST_F(StreetEdges, AChefBelowTheGroundIsPutBackAtTheStartPoint) {
  engine::LogCapture log;
  player->GetRoot()->SetPosition({-20, -5, 15});
  stick->Hold({1, 0});
  app->Frame();
  stick->Release();
  app->Frame();
  engine::Vec3 d = player->GetRoot()->position() - scene->StartPoint->position();
  EXPECT_LT(d.Length(), 1.0f);
  EXPECT_TRUE(log.Contains("fell off the street"));
}

}  // namespace
}  // namespace game
