/*
 * Turns the wardrobe record into JSON text and back, and finds the model name for the worn skin. A
 * bad member costs only that member, while text that cannot be parsed or is no object gives a
 * record of defaults. Skin ids are not checked on reading; SkinPrefab deals with an unknown one
 * when the model is needed.
 */
#include "game/characters/cloth_local_data.h"

#include "engine/log.h"
#include "game/characters/character_tables.h"

namespace game {

engine::json::Json ClothLocalData::ToJson() const {
  engine::json::Json j = engine::json::Json::object();
  j["CurrentSkinId"] = CurrentSkinId;
  j["UnlockId"] = engine::json::ToJson(UnlockId);
  j["AdDic"] = engine::json::ToJson(AdDic);
  return j;
}

std::optional<ClothLocalData> ClothLocalData::FromJson(const engine::json::Json& j) {
  if (!j.is_object()) return std::nullopt;
  ClothLocalData d;
  auto read = [&](const char* key, auto& out) {
    // An absent key is passed over silently; only a value that is present but cannot be converted
    // is logged.
    if (auto it = j.find(key); it != j.end() && !engine::json::FromJson(*it, out))
      LOG_ERROR("SkinData: member '{}' has the wrong shape; its default is kept", key);
  };
  read("CurrentSkinId", d.CurrentSkinId);
  read("UnlockId", d.UnlockId);
  read("AdDic", d.AdDic);
  return d;
}

ClothLocalData ClothLocalData::FromText(const std::string& text) {
  std::optional<engine::json::Json> j = engine::json::Parse(text, kStoreKey);
  if (!j) return {};
  std::optional<ClothLocalData> d = FromJson(*j);
  if (!d) {
    LOG_ERROR("SkinData is not an object; the default wardrobe is used");
    return {};
  }
  return *d;
}

std::string ClothLocalData::ToText() const { return engine::json::Dump(ToJson()); }

std::string ClothLocalData::SkinPrefab() const {
  const CharacterTables& t = CharacterData();
  if (const TBCloth* row = t.Cloth(CurrentSkinId)) return row->Prefab;
  // CurrentSkinId itself is not changed, so a stored id works again once its row exists.
  LOG_ERROR("no Cloth row with id = {}; wearing skin {}", CurrentSkinId, kDefaultSkinId);
  const TBCloth* fallback = t.Cloth(kDefaultSkinId);
  return fallback ? fallback->Prefab : "";
}

}  // namespace game
