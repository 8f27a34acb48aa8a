#pragma once
// Where asset paths ("Assets/GameAssets/...") are read from: the content folder.
#include <string>

namespace fw {

// $LADLE_CONTENT_DIR when set, else the source tree's content/ folder; SetContentRoot overrides both.
const std::string& ContentRoot();
void SetContentRoot(std::string root);

// The file of an asset path: the resource service's active downloaded set first, then the content
// root. Every reader (resources, tables, forms, scenes) goes through here. Under the content root, or "" (with `error` set) when the path is
// absolute or climbs out of the root: asset names come from design data and must stay inside.
std::string ResolveAssetPath(const std::string& assetPath, std::string& error);

}  // namespace fw
