#pragma once
// The five form groups, lowest first. The form service is configured with exactly these names.
#include <array>
#include <string>

namespace game {

struct UIGroupNames {
  static constexpr const char* LowGroup = "Low";
  static constexpr const char* DefaultGroup = "Default";
  static constexpr const char* DialogGroup = "Dialog";
  static constexpr const char* TipGroup = "Tip";
  static constexpr const char* TopGroup = "Top";
  static constexpr std::array<const char*, 5> groups = {LowGroup, DefaultGroup, DialogGroup, TipGroup, TopGroup};

  // 1-based position in `groups`, or -1.
  static int NameToIndex(const std::string& name);
  // The name at 1-based position i; "" outside 1..5.
  static std::string IndexToName(int i);
};

}  // namespace game
