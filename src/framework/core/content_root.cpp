/*
 * Holds the content folder path and resolves asset paths, through the resource service when one is
 * registered and directly under the folder otherwise.
 */
#include "framework/core/content_root.h"

#include <cstdlib>

#include "framework/asset_file.h"
#include "framework/core/framework.h"
#include "framework/resource/resource_component.h"

namespace fw {

namespace {
std::string& Root() {
  // Runs once, on first use, so later changes to the environment variable have no effect; an empty
  // variable counts as unset.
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
  // The resource service knows the downloaded set that stands in for shipped files.
  if (auto* resources = Framework::Get<ResourceComponent>()) return resources->ResolveAsset(assetPath, error);
  auto file = AssetFile(ContentRoot(), assetPath, error);
  return file ? file->string() : std::string();
}

}  // namespace fw
