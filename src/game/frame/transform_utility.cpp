/*
 * Searches a transform tree recursively; a direct child of root wins over a deeper match in an
 * earlier branch, and an empty name finds nothing.
 */
#include "game/frame/transform_utility.h"

#include "engine/game_object.h"

namespace game {

engine::Transform* TransformUtility::FindChild(engine::Transform* root, const std::string& name) {
  if (!root || name.empty()) return nullptr;
  if (engine::Transform* hit = root->Find(name)) return hit;
  for (int i = 0; i < root->childCount(); ++i)
    if (engine::Transform* hit = FindChild(root->GetChild(i), name)) return hit;
  return nullptr;
}

}  // namespace game
