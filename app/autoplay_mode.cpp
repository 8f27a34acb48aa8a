#include "app/autoplay_mode.h"

#include <cstdio>
#include <fstream>

#include "app/headless_host.h"
#include "autoplay/run.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace app {

int RunAutoplayMode(const Options& options, const std::string& contentRoot, const std::filesystem::path& dataFolder) {
  std::ofstream csv;
  if (!options.csv.empty()) {
    csv.open(options.csv, std::ios::trunc);
    if (!csv) {
      LOG_ERROR("autoplay: cannot write the figures to '{}'", options.csv);
      std::fprintf(stderr, "ladle: cannot write '%s'\n", options.csv.c_str());
      return 3;
    }
    csv << autoplay::CsvHeader();
  }

  autoplay::RunOptions run;
  run.minutes = options.minutes;
  run.speed = options.speed;
  run.seed = options.seed;
  run.dataDir = options.dataDir;
  run.contentRoot = contentRoot;
  HostSettings host{dataFolder, options.developerTools};
  run.makeHost = [host](engine::Engine& engine) -> std::unique_ptr<engine::HostBridge> {
    return MakeHeadlessHost(engine.hostInbox(), host);
  };
  run.onMinute = [&](const autoplay::Figures& f) {
    std::printf("%s\n", autoplay::ProgressLine(f).c_str());
    std::fflush(stdout);
    if (csv) csv << autoplay::CsvRow(f) << std::flush;
  };

  autoplay::RunReport report = autoplay::RunAutoplay(run);
  if (!report.ok) {
    std::fprintf(stderr, "ladle: autoplay failed: %s\n", report.error.c_str());
    return 1;
  }
  std::printf("autoplay summary (%.0f game minutes at speed %g, %lld frames)\n%s", options.minutes, options.speed,
              static_cast<long long>(report.frames), autoplay::Summary(report.final).c_str());
  std::printf("chef walked %.0f m\nfishing games %d (won %d, lost %d)\nerrors logged %d\n", report.metresWalked,
              report.fishing.tries, report.fishing.wins, report.fishing.losses, report.errorsLogged);
  return 0;
}

}  // namespace app
