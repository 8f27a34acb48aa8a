#pragma once
// Where the player's files live (settings store, logs, analytics journal): the --data-dir
// value, else $LADLE_DATA_DIR, else $XDG_DATA_HOME/ladle, else ~/.local/share/ladle.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr const char* kSettingsFileName = "settings.db";

// Reads one environment variable; nullptr when unset.
using EnvLookup = std::function<const char*(const char* name)>;

// Picks the folder without touching the disk. Empty values count as unset. An empty path
// means no rule applied (no HOME either).
std::filesystem::path ChooseDataDir(std::string_view data_dir_flag, const EnvLookup& env);

struct DataDirResult {
  std::filesystem::path path;  // empty on failure
  std::string error;
  explicit operator bool() const { return !path.empty(); }
};

// Chooses from the real environment and creates the folder when missing; failures are logged.
DataDirResult ResolveDataDir(std::string_view data_dir_flag);

}  // namespace engine
