#pragma once
// Command-line options of the ladle executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  double seconds = 5.0;              // how long a headless run lasts (real seconds of frames)
  std::optional<uint32_t> seed;      // game random source; unset: the engine's default
  std::string dataDir;               // empty: the usual per-user folder
  bool developerTools = false;       // --gm: the developer panel switch the host reports
  bool demo = false;                 // the engine demo scene instead of the game
  bool autoplay = false;             // headless: the bot plays
  double minutes = 10;               // autoplay: game minutes to play
  double speed = 1;                  // autoplay: game speed (the engine's time scale)
  std::string csv;                   // autoplay: per-minute figures written here
  bool help = false;
  int frames = 0;                    // window mode: render this many frames offscreen (of play, for the game), then stop
  std::string screenshot;            // window mode: PNG written from the last offscreen frame
};

// Parses argv; on failure returns nothing and sets `error` to a message naming the argument.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace app
