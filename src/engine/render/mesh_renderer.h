#pragma once
// What the desktop front end draws for an object: a primitive or file mesh with a shared material
// and this renderer's own property overrides.
#include <string>

#include "engine/component.h"
#include "engine/render/material.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Plane, Cone, Torus, File };

class MeshRenderer : public Component {
 public:
  std::string mesh = "box";  // "box", "sphere", "cylinder", "capsule", "plane", "cone", "torus", else a mesh file name
  std::string material;      // a MaterialLibrary name; "" draws with the default material
  MaterialProperties overrides;

  PrimitiveMesh meshKind() const;
  // Null when the name is empty or not in the library.
  const Material* sharedMaterial() const;

  // Setters change only this renderer; the shared material stays as it is for everyone else.
  void SetColor(const std::string& property, Color value) { overrides.colors[property] = value; }
  void SetFloat(const std::string& property, float value) { overrides.floats[property] = value; }
  void SetTexture(const std::string& property, std::string texture) {
    overrides.textures[property] = std::move(texture);
  }
  // Getters read the override, then the shared material, then `fallback`.
  Color GetColor(const std::string& property, Color fallback = Color::White()) const;
  float GetFloat(const std::string& property, float fallback = 0.0f) const;
  std::string GetTexture(const std::string& property) const;  // "" when none
  bool HasOverride(const std::string& property) const;
  void ClearOverrides() { overrides.Clear(); }
};

}  // namespace engine
