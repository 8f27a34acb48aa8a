#pragma once
#include <memory>

#include "engine/registry.h"

namespace engine {

class Instantiator {
 public:
  // A detached deep copy of `source`; references into the source tree point into the copy.
  static std::unique_ptr<GameObject> CloneDetached(const GameObject& source);
  static void MarkTemplate(GameObject& root, bool isTemplate) { root.isTemplate_ = isTemplate; }

 private:
  static std::unique_ptr<GameObject> CloneTree(const GameObject& src, RemapTable& map,
                                               std::vector<std::pair<const Component*, Component*>>& pairs);
};

}  // namespace engine
