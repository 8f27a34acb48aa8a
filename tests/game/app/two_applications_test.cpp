// Two games made and freed in a row in one process: each runs the first street's start-up chain on
// state of its own, and nothing of the first reaches the second (the sanitizer build checks the
// memory side).
#include <gtest/gtest.h>

#include <memory>

#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/frame/game_context.h"
#include "game/frame/startup_failure.h"
#include "game/progress/game_play_links.h"
#include "game/progress/global.h"
#include "game/world/scene.h"

namespace game {
namespace {

struct LeftByTheFirstGame {
  int run = 0;
};

TEST(TwoApplications, EachRunsTheFirstStreetOnStateOfItsOwn) {
  GameContext* testContext = GameContext::Live();
  int cashAfterTenSeconds = -1;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ApplicationOptions o;
    o.inMemoryStore = true;
    auto app = std::make_unique<Application>(o);
    GameContext* own = GameContext::Live();
    ASSERT_NE(own, testContext) << "an application answers from its own context";
    EXPECT_EQ(own->Find<LeftByTheFirstGame>(), nullptr) << "the first game's state is gone";
    ASSERT_TRUE(app->Boot()) << app->Error();
    ASSERT_TRUE(app->RunUntilGameStarts(300)) << StartupFailure::Message();
    auto* scene = dynamic_cast<Scene*>(app->CurrentGame()->GetScene());
    ASSERT_NE(scene, nullptr);
    // The table links read this application's table service (the first one's is freed).
    ASSERT_TRUE(GamePlayLinks::Current().stageRow);
    EXPECT_NE(GamePlayLinks::Current().stageRow(1), nullptr);
    for (int i = 0; i < 600; ++i) app->Frame();
    EXPECT_EQ(app->CurrentGame()->SceneId(), 1);
    if (run == 1) cashAfterTenSeconds = Global::Instance().Cash();
    else EXPECT_EQ(Global::Instance().Cash(), cashAfterTenSeconds) << "a new profile in each game";
    GameContext::Current<LeftByTheFirstGame>().run = run;
    app.reset();
    EXPECT_EQ(GameContext::Live(), testContext) << "the test's context answers again";
    EXPECT_EQ(testContext->Find<LeftByTheFirstGame>(), nullptr);
  }
}

}  // namespace
}  // namespace game
