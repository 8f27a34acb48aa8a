// Start-up from launch to the first frame in play, headless, on a fresh data folder as a new
// player's first start, against only reading every file under the content root.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/bench_content.h"
#include "bench/headless_options.h"
#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/frame/startup_failure.h"
#include "game/world/scene.h"

namespace {

namespace fs = std::filesystem;

// A data folder of its own for each start, removed afterwards.
struct FreshFolder {
  fs::path path;
  explicit FreshFolder(int n) : path(fs::temp_directory_path() / ("ladle-bench-start-" + std::to_string(n))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~FreshFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Launch to the first frame of the street with the chef in it; false with `error` otherwise.
bool LaunchIntoPlay(const fs::path& dataDir, std::string& error) {
  game::Application app(bench::HeadlessOptions(dataDir));
  if (!app.Boot()) {
    error = app.Error();
    return false;
  }
  if (!app.RunUntilGameStarts(1200)) {
    error = game::StartupFailure::Message();
    return false;
  }
  for (int i = 0; i < 1200; ++i) {
    auto* scene = dynamic_cast<game::Scene*>(app.CurrentGame()->GetScene());
    if (scene && scene->IsCompelted() && scene->GetPlayer()) {
      app.Frame();  // the first frame in play
      return true;
    }
    app.Frame();
  }
  error = "the street did not load";
  return false;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto folder = std::make_unique<FreshFolder>(n++);
    state.ResumeTiming();
    std::string error;
    if (!LaunchIntoPlay(folder->path, error)) {
      state.SkipWithError(("start-up failed: " + error).c_str());
      return;
    }
    state.PauseTiming();  // making and removing the folder is not start-up
    folder.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ReadContentBytes(benchmark::State& state) {
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const auto& entry : fs::recursive_directory_iterator(bench::ContentRoot())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      const std::string read = text.str();
      bytes += static_cast<int64_t>(read.size());
      benchmark::DoNotOptimize(read.data());
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadContentBytes)->Unit(benchmark::kMillisecond);

}  // namespace
