/*
 * Turns the folder rules into a usable directory: ChooseDataDir only computes a path from the flag
 * and a lookup passed in, while ResolveDataDir gives it the real environment, creates the folder
 * and reports failure as an empty path with an error text.
 */
#include "engine/store/data_dir.h"

#include <cstdlib>
#include <system_error>

#include "engine/log.h"

namespace engine {

std::filesystem::path ChooseDataDir(std::string_view data_dir_flag, const EnvLookup& env) {
  auto get = [&](const char* name) -> std::string {
    const char* v = env ? env(name) : nullptr;
    return v ? std::string(v) : std::string();
  };
  // The first non-empty source wins: with HOME "/h" alone the result is "/h/.local/share/ladle".
  if (!data_dir_flag.empty()) return std::filesystem::path(data_dir_flag);
  if (std::string v = get("LADLE_DATA_DIR"); !v.empty()) return v;
  if (std::string v = get("XDG_DATA_HOME"); !v.empty()) return std::filesystem::path(v) / "ladle";
  if (std::string v = get("HOME"); !v.empty()) return std::filesystem::path(v) / ".local/share/ladle";
  return {};
}

DataDirResult ResolveDataDir(std::string_view data_dir_flag) {
  DataDirResult result;
  std::filesystem::path dir = ChooseDataDir(data_dir_flag, [](const char* n) { return std::getenv(n); });
  if (dir.empty()) {
    result.error = "no data folder: give --data-dir or set LADLE_DATA_DIR or HOME";
    LOG_ERROR("{}", result.error);
    return result;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // An existing folder is no error for create_directories; the fixed text covers a path that
  // exists without being a folder.
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    result.error = "cannot use data folder " + dir.string() + ": " + (ec ? ec.message() : "not a folder");
    LOG_ERROR("{}", result.error);
    return result;
  }
  result.path = std::move(dir);
  return result;
}

}  // namespace engine
