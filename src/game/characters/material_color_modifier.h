#pragma once
// Night brightening of lit things: the main colour (and a palette's highlight) scaled by a power of
// two through each renderer's own overrides, so the shared materials never change.
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class MeshRenderer;
}

namespace game {

inline constexpr const char* kMainColor = "_MainColor";
inline constexpr const char* kHighlightColor = "_HighlightColor";

// (r, g, b) x 2^intensity, alpha 1.
engine::Color ScaleByIntensity(engine::Color c, float intensity);

// On buildings: every toon-shaded renderer below it, switched by day and night.
class MaterialColorModifier : public engine::Component {
 public:
  float SrcIntensity = 0;
  float TargetIntensity = 0.8f;

  // The shader whose materials are brightened; part of the scene look, settable by content.
  static std::string& ToonShaderName();

  void Awake() override;

  void ChangeColor() { Apply(TargetIntensity); }
  void Revert() { Apply(SrcIntensity); }
  // The remembered colour of that material scaled; white for a material not remembered.
  engine::Color GetColorByIntensity(float intensity, const std::string& materialName) const;

  size_t RendererCount() const { return _renderers.size(); }

 private:
  void Collect();
  void Apply(float intensity);

  bool _collected = false;
  std::vector<engine::Handle<engine::MeshRenderer>> _renderers;
  std::map<std::string, engine::Color> _srcColors;
};

// Added at run time to a character's "Mesh" by a light area.
class SkinMeshMaterialColorModifier : public engine::Component {
 public:
  float SrcIntensity = 0;
  float TargetIntensity = 0.8f;
  bool IsPaletteMat = false;

  void Awake() override;

  void ChangeColor() { Apply(TargetIntensity); }
  void Revert() { Apply(SrcIntensity); }
  static engine::Color GetColorByIntensity(float intensity, engine::Color c) { return ScaleByIntensity(c, intensity); }

 private:
  void Collect();
  void Apply(float intensity);

  bool _collected = false;
  engine::Handle<engine::MeshRenderer> _renderer;
  engine::Color _srcColor = engine::Color::White();
  engine::Color _highColor = engine::Color::White();
};

}  // namespace game
