#pragma once
// The stored wardrobe record ("SkinData"): the skin worn, the skins owned and the rewarded videos
// watched per video skin.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace game {

struct ClothLocalData {
  static constexpr const char* kStoreKey = "SkinData";
  static constexpr int kDefaultSkinId = 10001;

  int CurrentSkinId = kDefaultSkinId;
  std::vector<int> UnlockId;
  std::map<int, int> AdDic;

  engine::json::Json ToJson() const;
  // Missing members keep their defaults; a text that is not an object gives nullopt.
  static std::optional<ClothLocalData> FromJson(const engine::json::Json& j);
  static ClothLocalData FromText(const std::string& text);
  std::string ToText() const;

  // The pool name of the player's model: the Cloth row of CurrentSkinId, or of the default skin
  // when the stored id has no row (the stored record is outside input).
  std::string SkinPrefab() const;
};

}  // namespace game
