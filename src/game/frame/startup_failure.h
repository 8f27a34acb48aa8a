#pragma once
// A start-up step that cannot go on (a design table or template that does not load, a missing
// service) says so here; the application stops with the message instead of waiting forever.
#include <string>

namespace game {

class StartupFailure {
 public:
  static void Report(const std::string& message);
  static bool HasFailed();
  static const std::string& Message();  // the first report
  static void ResetForTests();
};

}  // namespace game
