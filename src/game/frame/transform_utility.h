#pragma once
// Deep child search by name.
#include <string>

#include "engine/transform.h"

namespace game {

class TransformUtility {
 public:
  // root's own lookup of `name` (a direct child, or a "a/b" path of children); failing that, each
  // child in index order is searched the same way, depth first. Null when nothing matches or root is
  // null. Inactive children count; root itself is never the answer.
  static engine::Transform* FindChild(engine::Transform* root, const std::string& name);
};

}  // namespace game
