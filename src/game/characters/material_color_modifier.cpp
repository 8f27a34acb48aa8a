/*
 * Changes a model's brightness by writing scaled colours to its renderers. Collect remembers the
 * source colours once, and Apply scales from those, so repeated calls do not add up. Awake
 * collects afresh, while Apply collects for itself if that has not happened yet. One class handles
 * the renderers under an object by material name, the other a single renderer on the object
 * itself.
 */
#include "game/characters/material_color_modifier.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/frame/game_context.h"

namespace game {

engine::Color ScaleByIntensity(engine::Color c, float intensity) {
  // Each whole step doubles or halves: 0 keeps the colour, 1 turns 0.25 into 0.5, and -1 turns it
  // into 0.125. Alpha is set to 1 whatever it was.
  float k = std::pow(2.0f, intensity);
  return {c.r * k, c.g * k, c.b * k, 1.0f};
}

std::string& MaterialColorModifier::ToonShaderName() {
  struct ToonShaderNameTag;
  using Held = Tagged<ToonShaderNameTag, std::string>;
  // Starts as "Toon" on first use in a context; the reference lets callers change it, which
  // affects later collecting only.
  return GameContext::Current<Held>([] { return std::make_unique<Held>(Held{"Toon"}); }).value;
}

void MaterialColorModifier::Awake() {
  _collected = false;
  Collect();
}

void MaterialColorModifier::Collect() {
  if (_collected) return;
  _collected = true;
  _renderers.clear();
  _srcColors.clear();
  for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(false)) {
    _renderers.emplace_back(r);
    const engine::Material* m = r->sharedMaterial();
    // The first renderer with a given material name supplies its colour; materials with another
    // shader are not remembered.
    if (!m || m->shader != ToonShaderName() || _srcColors.count(m->name)) continue;
    const engine::Color* c = m->properties.FindColor(kMainColor);
    _srcColors[m->name] = c ? *c : engine::Color::White();
  }
}

engine::Color MaterialColorModifier::GetColorByIntensity(float intensity, const std::string& materialName) const {
  auto it = _srcColors.find(materialName);
  // A name that was not remembered gives plain white, with the intensity ignored.
  return it == _srcColors.end() ? engine::Color::White() : ScaleByIntensity(it->second, intensity);
}

void MaterialColorModifier::Apply(float intensity) {
  Collect();
  for (auto& h : _renderers) {
    engine::MeshRenderer* r = h.Get();
    if (!r) continue;  // destroyed since
    const engine::Material* m = r->sharedMaterial();
    r->SetColor(kMainColor, GetColorByIntensity(intensity, m ? m->name : std::string()));
  }
}

void SkinMeshMaterialColorModifier::Awake() {
  _collected = false;
  Collect();
}

void SkinMeshMaterialColorModifier::Collect() {
  if (_collected) return;
  _collected = true;
  _renderer = gameObject().GetComponent<engine::MeshRenderer>();
  const engine::Material* m = _renderer ? _renderer->sharedMaterial() : nullptr;
  IsPaletteMat = m && m->name == "Palette";
  auto remembered = [m](const char* property) {
    const engine::Color* c = m ? m->properties.FindColor(property) : nullptr;
    return c ? *c : engine::Color::White();
  };
  // The highlight is remembered and scaled only for the "Palette" material.
  if (IsPaletteMat) _highColor = remembered(kHighlightColor);
  _srcColor = remembered(kMainColor);
}

void SkinMeshMaterialColorModifier::Apply(float intensity) {
  Collect();
  engine::MeshRenderer* r = _renderer.Get();
  if (!r) return;
  if (IsPaletteMat) r->SetColor(kHighlightColor, ScaleByIntensity(_highColor, intensity));
  r->SetColor(kMainColor, ScaleByIntensity(_srcColor, intensity));
}

}  // namespace game
