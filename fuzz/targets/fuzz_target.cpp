// One libFuzzer target: LADLE_FUZZ_ENTRY names the entry in fuzz_entries.h it drives.
#include <cstdlib>
#include <memory>

#include "engine/log.h"
#include "fuzz/fuzz_entries.h"
#include "game/app/register_game.h"
#include "game/frame/game_context.h"

namespace {
// The game context the entries read through lives for the whole run, as a game's does.
std::unique_ptr<game::GameContext> g_context;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Bad input is logged by design; a line per input would drown the fuzzer's own report.
  if (!std::getenv("LADLE_FUZZ_LOG")) engine::log::SetLevel(spdlog::level::off);
  g_context = std::make_unique<game::GameContext>();
  game::RegisterAllComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::fuzz::LADLE_FUZZ_ENTRY(data, size);
  return 0;
}
