/*
 * Converts between group names and 1-based positions in `groups`, so "Low" is 1, "Top" is 5 and 0
 * is no group.
 */
#include "game/frame/ui_group_names.h"

namespace game {

int UIGroupNames::NameToIndex(const std::string& name) {
  for (size_t i = 0; i < groups.size(); ++i)
    if (name == groups[i]) return static_cast<int>(i) + 1;
  return -1;
}

std::string UIGroupNames::IndexToName(int i) {
  if (i < 1 || i > static_cast<int>(groups.size())) return {};
  return groups[static_cast<size_t>(i - 1)];
}

}  // namespace game
