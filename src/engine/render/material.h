#pragma once
// Materials: named colour, float and texture properties with a shader name, shared by renderers
// through a library keyed by material name.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/json_types.h"
#include "engine/math.h"

namespace engine {

// A set of named properties ("_MainColor", "_Glossiness", "_MainTex"...). Used both for a material's
// own values and for a renderer's overrides of them.
struct MaterialProperties {
  std::map<std::string, Color> colors;
  std::map<std::string, float> floats;
  std::map<std::string, std::string> textures;  // texture asset names

  const Color* FindColor(const std::string& name) const;
  const float* FindFloat(const std::string& name) const;
  const std::string* FindTexture(const std::string& name) const;
  bool empty() const { return colors.empty() && floats.empty() && textures.empty(); }
  void Clear();
  bool operator==(const MaterialProperties&) const = default;
};

struct Material {
  std::string name;
  std::string shader = "Standard";
  MaterialProperties properties;
};

// Shared materials by name. Content keeps one file per material under kFolder (relative to the asset
// root): {"name": "Wood", "shader": "Standard", "colors": {"_MainColor": [r, g, b, a]},
// "floats": {"_Glossiness": 0.2}, "textures": {"_MainTex": "wood"}}; "name" defaults to the file's stem.
class MaterialLibrary {
 public:
  static constexpr const char* kFolder = "Assets/GameAssets/Materials";

  static MaterialLibrary& Instance();

  // Adds or replaces (in place, so pointers handed out stay valid) the material of that name.
  Material& Add(Material material);
  const Material* Find(const std::string& name) const;
  Material* FindMutable(const std::string& name);
  size_t size() const { return materials_.size(); }
  void Clear() { materials_.clear(); }

  // One material file; false with `error` naming the file on failure (nothing is added then).
  bool LoadFile(const std::string& path, std::string& error);
  // Every *.json directly in `folder`, in name order. Returns how many loaded; a bad file is reported
  // in `error` and skipped, the others still load. A missing folder is an error.
  int LoadFolder(const std::string& folder, std::string& error);

 private:
  std::map<std::string, Material> materials_;
};

// JSON forms: {"colors": {...}, "floats": {...}, "textures": {...}}, every member optional; any other
// member is an error so a misspelt key in content does not pass silently.
void to_json(nlohmann::ordered_json& j, const MaterialProperties& p);
void from_json(const nlohmann::ordered_json& j, MaterialProperties& p);
void to_json(nlohmann::ordered_json& j, const Material& m);
void from_json(const nlohmann::ordered_json& j, Material& m);

}  // namespace engine
