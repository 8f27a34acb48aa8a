/*
 * Resolves what a renderer draws: its mesh kind from a string and its properties from two layers.
 * The typed getters go through Lookup, which tries this renderer's overrides, then the shared
 * material.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

PrimitiveMesh MeshRenderer::meshKind() const {
  if (mesh == "box") return PrimitiveMesh::Box;
  if (mesh == "sphere") return PrimitiveMesh::Sphere;
  if (mesh == "cylinder") return PrimitiveMesh::Cylinder;
  if (mesh == "capsule") return PrimitiveMesh::Capsule;
  if (mesh == "plane") return PrimitiveMesh::Plane;
  if (mesh == "cone") return PrimitiveMesh::Cone;
  if (mesh == "torus") return PrimitiveMesh::Torus;
  // Matching is exact, so "Box" or an empty string also counts as a file name.
  return PrimitiveMesh::File;
}

const Material* MeshRenderer::sharedMaterial() const {
  // Looked up on every call, so a material added or replaced later is picked up without touching
  // the renderer.
  return material.empty() ? nullptr : MaterialLibrary::Instance().Find(material);
}

namespace {
// The override, else the shared material's value, else null.
template <class V, class FindFn>
const V* Lookup(const MeshRenderer& r, FindFn find) {
  // Presence decides, not value: an override of 0 still hides a shared 0.5.
  if (const V* v = find(r.overrides)) return v;
  if (const Material* m = r.sharedMaterial()) return find(m->properties);
  return nullptr;
}
}  // namespace

Color MeshRenderer::GetColor(const std::string& property, Color fallback) const {
  const Color* c = Lookup<Color>(*this, [&](const MaterialProperties& p) { return p.FindColor(property); });
  return c ? *c : fallback;
}

float MeshRenderer::GetFloat(const std::string& property, float fallback) const {
  const float* f = Lookup<float>(*this, [&](const MaterialProperties& p) { return p.FindFloat(property); });
  return f ? *f : fallback;
}

std::string MeshRenderer::GetTexture(const std::string& property) const {
  const std::string* t =
      Lookup<std::string>(*this, [&](const MaterialProperties& p) { return p.FindTexture(property); });
  return t ? *t : std::string();
}

bool MeshRenderer::HasOverride(const std::string& property) const {
  // True if the name is set in any of the three groups; the shared material is not consulted.
  return overrides.FindColor(property) || overrides.FindFloat(property) || overrides.FindTexture(property);
}

}  // namespace engine
