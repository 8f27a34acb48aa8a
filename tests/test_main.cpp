// The test binary's main: every test runs in a game context of its own, made before the test's
// fixture and dropped after it, so nothing one test leaves behind reaches the next, in any order.
#include <gtest/gtest.h>

#include <memory>

#include "game/frame/game_context.h"

namespace {

class ContextPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { context_ = std::make_unique<game::GameContext>(); }
  void OnTestEnd(const ::testing::TestInfo&) override { context_.reset(); }

  std::unique_ptr<game::GameContext> context_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ContextPerTest);
  return RUN_ALL_TESTS();
}
