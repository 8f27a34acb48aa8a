/*
 * Builds a GameConfig from a JSON asset. LoadGameConfig starts with a default record, and Read
 * overwrites the fields whose keys are present and convert. A bad field adds to the error text and
 * the load goes on, while an unreadable file or a root that is no object ends it with the
 * defaults. A non-empty error can therefore come with a partly filled result.
 */
#include "game/frame/game_config.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/json/number.h"
#include "framework/core/content_root.h"

namespace game {

namespace {
using Json = nlohmann::ordered_json;

template <class V>
void Read(const Json& obj, const char* key, V& out, std::string& error) {
  // A missing key is no error: the field keeps its default and nothing is reported.
  if (!obj.is_object() || !obj.contains(key)) return;
  try {
    // bool counts as arithmetic in C++, so it is excluded by name and read with get, which throws
    // on a value that is not a JSON boolean.
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>)
      out = engine::json::NumberOrThrow<V>(obj.at(key));
    else
      out = obj.at(key).get<V>();
  } catch (const std::exception& e) {
    error += std::string(error.empty() ? "" : "; ") + key + ": " + e.what();
  }
}

std::string ReadText(const std::string& assetPath, std::string& error) {
  if (assetPath.empty()) return "";
  std::string file = fw::ResolveAssetPath(assetPath, error);
  if (file.empty()) return "";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read '" + file + "'";
    return "";
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

GameConfig LoadGameConfig(const std::string& assetPath, std::string& error) {
  GameConfig c;
  std::string text = ReadText(assetPath, error);
  // The caller must pass in an empty error; leftover text would end the load here.
  if (!error.empty()) return c;
  // The false turns parse exceptions off; bad text, an empty one included, gives a discarded value
  // instead.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "'" + assetPath + "' is not a JSON object";
    return c;
  }
  // Takes the place of an absent section, so its reads find no key.
  const Json empty = Json::object();
  const Json& k = j.contains("ConstantData") ? j["ConstantData"] : empty;
  Read(k, "EatSpeed", c.constant.EatSpeed, error);
  Read(k, "CheckOutSpeed", c.constant.CheckOutSpeed, error);
  Read(k, "RoleLvUpEffectDuration", c.constant.RoleLvUpEffectDuration, error);
  Read(k, "BuildLvUpEffectDuration", c.constant.BuildLvUpEffectDuration, error);
  Read(k, "DelaySleep", c.constant.DelaySleep, error);
  Read(k, "StomachTaskCount", c.constant.StomachTaskCount, error);
  const Json& f = j.contains("FishPlayData") ? j["FishPlayData"] : empty;
  Read(f, "InitIconValue", c.fishPlay.InitIconValue, error);
  Read(f, "FishUPSpeed", c.fishPlay.FishUPSpeed, error);
  Read(f, "FishDownSpeed", c.fishPlay.FishDownSpeed, error);
  Read(f, "IconUPSpeed", c.fishPlay.IconUPSpeed, error);
  Read(f, "IconDownSpeed", c.fishPlay.IconDownSpeed, error);
  Read(f, "CursorInterval", c.fishPlay.CursorInterval, error);
  Read(f, "CursorSpeed", c.fishPlay.CursorSpeed, error);
  const Json& s = j.contains("GameSetting") ? j["GameSetting"] : empty;
  Read(s, "IsRemove", c.setting.IsRemove, error);
  Read(s, "IsForceUpdate", c.setting.IsForceUpdate, error);
  // The build information is kept as text, as the editor's text asset holds it.
  if (j.contains("BuildInfo") && !j["BuildInfo"].is_null()) c.buildInfoText = j["BuildInfo"].dump();
  Read(j, "UpdateCaFile", c.updateCaFile, error);
  std::string dictionaryAsset;
  Read(j, "DefaultDictionary", dictionaryAsset, error);
  if (!dictionaryAsset.empty()) {
    // ReadText assigns its error instead of appending, so a separate string keeps the field
    // messages gathered so far.
    std::string dictError;
    c.defaultDictionaryText = ReadText(dictionaryAsset, dictError);
    if (!dictError.empty()) error += std::string(error.empty() ? "" : "; ") + dictError;
  }
  return c;
}

}  // namespace game
