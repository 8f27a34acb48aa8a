/*
 * Turns the command-line options into one bot-played run and prints its report. The CSV file is
 * opened first, then a RunOptions is filled with plain values and with callbacks that make the
 * host, take each game minute's figures and, when a display is available, play the frames on
 * screen. RunAutoplay is handed all of these, and the summary is printed from the report it
 * returns. The minute and frame callbacks refer to locals of the function, so they must not be
 * called once it has returned.
 */
#include "app/autoplay_mode.h"

#include <cstdio>
#include <fstream>

#include "app/headless_host.h"
#include "app/system_language.h"
#include "autoplay/run.h"
#include "engine/engine.h"
#include "engine/log.h"

#if LADLE_HAS_DESKTOP
#include "desktop/frontend.h"
#endif

namespace app {

int RunAutoplayMode(const Options& options, const std::string& contentRoot, const std::filesystem::path& dataFolder) {
  std::ofstream csv;
  // Opening the file before the run makes a bad path end with exit code 3 before any game time is
  // played. Truncating drops the figures of an earlier run, so the header is always the first
  // line.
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
  // The settings are captured by value, so this callback carries its own copy, unlike the two that
  // hold references.
  run.makeHost = [host](engine::Engine& engine) -> std::unique_ptr<engine::HostBridge> {
    return MakeHeadlessHost(engine.hostInbox(), host);
  };
  run.onMinute = [&](const autoplay::Figures& f) {
    std::printf("%s\n", autoplay::ProgressLine(f).c_str());
    // Flushed every minute so that a piped stdout shows progress while the run is still going; the
    // CSV row is flushed for the same reason.
    std::fflush(stdout);
    if (csv) csv << autoplay::CsvRow(f) << std::flush;
  };

#if LADLE_HAS_DESKTOP
  // With a window the bot plays on screen, one drawn frame per display refresh.
  desktop::FrontendConfig window;
  window.title = "ladle (autoplay)";
  window.frames = options.frames;
  window.screenshotPath = options.screenshot;
  window.screenshotDir = dataFolder.string();
  window.contentRoot = contentRoot;
  std::string noWindow;
  // The display is asked about only when --headless was not given. If either condition fails,
  // playFrames and language keep the defaults of RunOptions.
  if (!options.headless && desktop::VideoAvailable(window, noWindow)) {
    run.language = SystemLanguage();
    // Each call stores the given turn as the window's beforeFrame hook, which is how the bot gets
    // to act between drawn frames. A front end failure is only logged here, since the callback
    // returns nothing.
    run.playFrames = [&window](engine::Engine& engine, const std::function<bool()>& turn) {
      window.beforeFrame = turn;
      std::string error;
      if (desktop::RunFrontend(engine, window, error) != desktop::RunResult::Ok) LOG_ERROR("desktop: {}", error);
    };
  } else if (!options.headless) {
    LOG_INFO("no display ({}); the bot plays headless", noWindow);
  }
#else
  if (!options.headless) LOG_INFO("no desktop front end in this build; the bot plays headless");
#endif

  autoplay::RunReport report = autoplay::RunAutoplay(run);
  if (!report.ok) {
    std::fprintf(stderr, "ladle: autoplay failed: %s\n", report.error.c_str());
    return 1;
  }
  // Minutes and speed are the requested values; the frame count is what the run reported.
  std::printf("autoplay summary (%.0f game minutes at speed %g, %lld frames)\n%s", options.minutes, options.speed,
              static_cast<long long>(report.frames), autoplay::Summary(report.final).c_str());
  std::printf("chef walked %.0f m\nbuttons tapped %d\nfishing games %d (won %d, lost %d)\n", report.metresWalked,
              report.taps, report.fishing.tries, report.fishing.wins, report.fishing.losses);
  std::printf("slowest frame %.1f ms (frame %lld)\n", report.slowestFrameMs,
              static_cast<long long>(report.slowestFrame));
  std::printf("%s", autoplay::PanelSummary(report).c_str());
  std::printf("meat stall purchases %d (forms declined %d)\n", report.meatPurchases, report.meatDeclined);
  std::printf("fireworks %d, grasshopper waves %d, big fish taken %d\n", report.activities.fireworks,
              report.activities.grasshopperWaves, report.activities.bigFish);
  std::printf("thieves %d (got the bills %d, went off with them %d)\nerrors logged %d\n", report.activities.thieves,
              report.activities.thefts, report.activities.escapes, report.errorsLogged);
  for (const autoplay::ErrorCount::Kind& k : report.errorKinds) std::printf("  %dx %s\n", k.count, k.message.c_str());
  return 0;
}

}  // namespace app
