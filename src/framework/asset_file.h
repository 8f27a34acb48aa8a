#pragma once
// Asset paths ("Assets/GameAssets/...") as files under the asset root. Paths come from code, but a
// path that is absolute or climbs out of the root with ".." is refused all the same.
#include <filesystem>
#include <optional>
#include <string>

namespace fw {

// The file for `assetPath` under `root`, or none (with `error` set) for a refused path.
std::optional<std::filesystem::path> AssetFile(const std::filesystem::path& root, const std::string& assetPath,
                                               std::string& error);

// True when `assetPath` names a regular file under `root`.
bool AssetFileExists(const std::filesystem::path& root, const std::string& assetPath);

}  // namespace fw
