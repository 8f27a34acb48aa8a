#pragma once
// Where the benchmarks find the shipped content.
#include <filesystem>

namespace bench {

inline std::filesystem::path ContentRoot() { return std::filesystem::path(LADLE_SOURCE_DIR) / "content"; }
inline std::filesystem::path Assets() { return ContentRoot() / "Assets/GameAssets"; }

}  // namespace bench
