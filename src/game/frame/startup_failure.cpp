/*
 * Holds the first start-up failure in state tied to the current game context.
 */
#include "game/frame/startup_failure.h"

#include "engine/log.h"
#include "game/frame/game_context.h"

namespace game {

namespace {
struct State {
  bool failed = false;
  std::string message;
};
State& S() { return GameContext::Current<State>(); }
}  // namespace

void StartupFailure::Report(const std::string& message) {
  LOG_ERROR("start-up stopped: {}", message);
  // Checked after logging, so later reports still reach the log but do not replace the first
  // message.
  if (S().failed) return;
  S().failed = true;
  S().message = message;
}

bool StartupFailure::HasFailed() { return S().failed; }
const std::string& StartupFailure::Message() { return S().message; }
void StartupFailure::ResetForTests() { S() = State{}; }

}  // namespace game
