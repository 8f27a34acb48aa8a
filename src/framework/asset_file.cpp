/*
 * Joins an asset path to a root folder after checking only the path's form; the disk is consulted
 * by AssetFileExists alone.
 */
#include "framework/asset_file.h"

#include <system_error>

namespace fw {

std::optional<std::filesystem::path> AssetFile(const std::filesystem::path& root, const std::string& assetPath,
                                               std::string& error) {
  std::filesystem::path relative(assetPath);
  // Whole path parts are compared, so "a/../b" is refused while a name like "a..b" passes.
  bool climbs = false;
  for (const auto& part : relative)
    if (part == "..") climbs = true;
  if (assetPath.empty() || relative.is_absolute() || relative.has_root_name() || climbs) {
    error = "refused asset path '" + assetPath + "'";
    return std::nullopt;
  }
  return root / relative;
}

bool AssetFileExists(const std::filesystem::path& root, const std::string& assetPath) {
  std::string error;
  auto file = AssetFile(root, assetPath, error);
  std::error_code ec;
  // The error_code overload makes a failed lookup return false instead of throwing.
  return file && std::filesystem::is_regular_file(*file, ec);
}

}  // namespace fw
