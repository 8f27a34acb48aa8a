/*
 * Reads materials from JSON and keeps them by name in one shared library. LoadFolder collects
 * paths and hands each to LoadFile, which parses through from_json and stores the result with Add.
 * Properties sit flat beside a material's name and shader, so both JSON forms share ReadProperties
 * and WriteProperties.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/scene_file.h"

namespace engine {

namespace {
template <class V>
const V* FindIn(const std::map<std::string, V>& m, const std::string& name) {
  // Uses find because operator[] would insert an empty entry for a missing name; the pointer
  // refers to the map's own value.
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}

void ReadProperties(const nlohmann::ordered_json& j, MaterialProperties& p) {
  // Each group present replaces the whole map; an absent one leaves it as it was.
  if (j.contains("colors")) p.colors = j.at("colors").get<std::map<std::string, Color>>();
  if (j.contains("floats")) p.floats = j.at("floats").get<std::map<std::string, float>>();
  if (j.contains("textures")) p.textures = j.at("textures").get<std::map<std::string, std::string>>();
}

void WriteProperties(nlohmann::ordered_json& j, const MaterialProperties& p) {
  if (!p.colors.empty()) j["colors"] = p.colors;
  if (!p.floats.empty()) j["floats"] = p.floats;
  if (!p.textures.empty()) j["textures"] = p.textures;
}

void RejectUnknown(const nlohmann::ordered_json& j, std::initializer_list<const char*> known) {
  if (!j.is_object()) throw std::runtime_error("expected an object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
      throw std::runtime_error("unknown member '" + it.key() + "'");
}
}  // namespace

const Color* MaterialProperties::FindColor(const std::string& name) const { return FindIn(colors, name); }
const float* MaterialProperties::FindFloat(const std::string& name) const { return FindIn(floats, name); }
const std::string* MaterialProperties::FindTexture(const std::string& name) const { return FindIn(textures, name); }

void MaterialProperties::Clear() {
  colors.clear();
  floats.clear();
  textures.clear();
}

void to_json(nlohmann::ordered_json& j, const MaterialProperties& p) {
  // Starts as an object so that empty properties give {} and not null, which RejectUnknown would
  // refuse on reading.
  j = nlohmann::ordered_json::object();
  WriteProperties(j, p);
}

void from_json(const nlohmann::ordered_json& j, MaterialProperties& p) {
  RejectUnknown(j, {"colors", "floats", "textures"});
  MaterialProperties read;
  ReadProperties(j, read);
  p = std::move(read);
}

void to_json(nlohmann::ordered_json& j, const Material& m) {
  j = nlohmann::ordered_json::object();
  j["name"] = m.name;
  j["shader"] = m.shader;
  WriteProperties(j, m.properties);
}

void from_json(const nlohmann::ordered_json& j, Material& m) {
  RejectUnknown(j, {"name", "shader", "colors", "floats", "textures"});
  // Reading into a temporary keeps m intact if a member has the wrong type.
  Material read;
  read.name = j.value("name", std::string());
  read.shader = j.value("shader", read.shader);
  ReadProperties(j, read.properties);
  m = std::move(read);
}

MaterialLibrary& MaterialLibrary::Instance() {
  static MaterialLibrary library;
  return library;
}

Material& MaterialLibrary::Add(Material material) {
  // The key is copied from material.name here, before the next line moves the material away.
  Material& slot = materials_[material.name];
  slot = std::move(material);
  return slot;
}

const Material* MaterialLibrary::Find(const std::string& name) const { return FindIn(materials_, name); }

Material* MaterialLibrary::FindMutable(const std::string& name) {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : &it->second;
}

bool MaterialLibrary::LoadFile(const std::string& path, std::string& error) {
  auto json = SceneLoader::ReadJsonFile(path, error);
  if (!json) return false;
  Material m;
  try {
    // Wrong types and unknown members throw here, ahead of Add, so a bad file cannot replace a
    // material already loaded.
    m = json->get<Material>();
  } catch (const std::exception& e) {
    error = "material file '" + path + "': " + e.what();
    return false;
  }
  // Without a name, "Materials/wood.json" becomes "wood".
  if (m.name.empty()) m.name = std::filesystem::path(path).stem().string();
  Add(std::move(m));
  return true;
}

int MaterialLibrary::LoadFolder(const std::string& folder, std::string& error) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With ec passed, a folder that cannot be opened yields an empty loop and sets ec instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) {
    error = "material folder '" + folder + "': " + ec.message();
    return 0;
  }
  // Directory order is unspecified. Sorting makes clashes predictable: if a.json and b.json both
  // name "Wood", b.json wins.
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const auto& f : files) {
    std::string err;
    if (LoadFile(f.string(), err)) {
      // Counts files, so two files sharing a name add 2 here but leave one material.
      ++loaded;
    } else {
      // Appends to whatever error already holds, one message per bad file, so callers should pass
      // it in empty.
      if (!error.empty()) error += "\n";
      error += err;
    }
  }
  return loaded;
}

}  // namespace engine
