/*
 * Reads the arguments from left to right into an Options, checking each value as it is met, then
 * checks the combinations that make no sense together. The first problem stops the parse with a
 * message in `error` and no options. A repeated option overwrites the earlier value.
 */
#include "app/options.h"

#include <cmath>
#include <limits>

#include "engine/text/number_parse.h"

namespace app {

std::string Usage() {
  return "usage: ladle [--headless] [--demo] [--gm] [--seconds N] [--seed N] [--data-dir DIR] [--frames N [--screenshot FILE.png]]\n"
         "       ladle [--headless] --autoplay --minutes M [--speed S] [--seed N] [--csv FILE] [--data-dir DIR]\n"
         "             (with a window the bot plays on screen)\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps `i` onto the next argument and returns it, so the loop does not read the value as an
    // option. Whatever follows is taken, even if it starts with dashes: `--csv --gm` names a file
    // "--gm". At the end of the list it sets `error` and returns null, and the caller must then
    // give up.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--gm") {
      o.developerTools = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after --help, so a bad argument later in the list still fails.
      o.help = true;
    } else if (a == "--seconds") {
      const std::string* v = value("a number of seconds");
      if (!v) return std::nullopt;
      auto s = engine::ParseDouble(*v);
      if (!s || *s < 0) {
        error = "--seconds: '" + *v + "' is not a non-negative number";
        return std::nullopt;
      }
      o.seconds = *s;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--minutes" || a == "--speed") {
      // Both options share the parsing, but not the range: 0 is accepted for minutes and refused
      // for speed, and a speed of 100 passes where 100.5 does not.
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      auto n = engine::ParseDouble(*v);
      const bool speed = a == "--speed";
      // A speed of 0 would stop the game clock and the run would never end.
      if (!n || !std::isfinite(*n) || *n < 0 || (speed && (*n <= 0 || *n > 100))) {
        error = a + ": '" + *v + "' is not " + (speed ? "a game speed above 0 and at most 100" : "a non-negative number");
        return std::nullopt;
      }
      (speed ? o.speed : o.minutes) = *n;
    } else if (a == "--csv") {
      const std::string* v = value("a file name");
      if (!v) return std::nullopt;
      o.csv = *v;
    } else if (a == "--seed") {
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      auto s = engine::ParseInt64(*v);
      // The range is checked on the 64-bit value before narrowing; otherwise 4294967296 would wrap
      // to seed 0.
      if (!s || *s < 0 || *s > std::numeric_limits<uint32_t>::max()) {
        error = "--seed: '" + *v + "' is not a whole number from 0 to 4294967295";
        return std::nullopt;
      }
      o.seed = static_cast<uint32_t>(*s);
    } else if (a == "--frames") {
      const std::string* v = value("a number of frames");
      if (!v) return std::nullopt;
      auto n = engine::ParseInt64(*v);
      // Zero is refused because `frames == 0` stands for "not given" in the --screenshot check
      // below and in window mode.
      if (!n || *n < 1 || *n > std::numeric_limits<int>::max()) {
        error = "--frames: '" + *v + "' is not a whole number of at least 1";
        return std::nullopt;
      }
      o.frames = static_cast<int>(*n);
    } else if (a == "--screenshot") {
      const std::string* v = value("a file name");
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--data-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  // These checks wait until the whole list has been read, so the order of the arguments does not
  // matter: `--csv f --autoplay` is as good as the reverse.
  if (o.autoplay && o.demo) {
    error = "--autoplay plays the game, not the demo";
    return std::nullopt;
  }
  if (!o.autoplay && !o.csv.empty()) {
    error = "--csv needs --autoplay";
    return std::nullopt;
  }
  if (!o.screenshot.empty() && o.frames == 0) {
    error = "--screenshot needs --frames";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
