#include "framework/core/content_root.h"

#include <cstdlib>
#include <filesystem>

namespace fw {

namespace {
std::string& Root() {
  static std::string root = [] {
    if (const char* env = std::getenv("LADLE_CONTENT_DIR"); env && *env) return std::string(env);
    return std::string(LADLE_SOURCE_DIR) + "/content";
  }();
  return root;
}
}  // namespace

const std::string& ContentRoot() { return Root(); }
void SetContentRoot(std::string root) { Root() = std::move(root); }

std::string ResolveAssetPath(const std::string& assetPath, std::string& error) {
  std::filesystem::path p(assetPath);
  if (assetPath.empty() || p.is_absolute()) {
    error = "asset path '" + assetPath + "' is not a relative path";
    return "";
  }
  for (const auto& part : p)
    if (part == "..") {
      error = "asset path '" + assetPath + "' leaves the content folder";
      return "";
    }
  return (std::filesystem::path(ContentRoot()) / p).string();
}

}  // namespace fw
