/*
 * Turns a scene's marked surfaces into a navigation mesh and keeps it, with the straight-line
 * switch, in the current engine's navigation state. BuildForScene gathers world-space ground quads
 * and obstacle boxes, builds from them and stores the result. Mesh and the setters work on that
 * same state and tolerate a missing engine, while BuildForScene goes straight to the current one.
 */
#include "engine/nav/navigation.h"

#include <functional>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {
namespace {
// Without an engine there is nothing to walk on; a setting made then is dropped.
std::shared_ptr<const NavMesh> NoMesh() {
  LOG_ERROR("navigation: no engine is running");
  return nullptr;
}
}  // namespace

bool Navigation::BuildForScene(int sceneId, const NavMeshSettings& settings) {
  NavMeshInput input;
  SceneData* scene = Engine::Current().GetScene(sceneId);
  if (scene) {
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
      // Returning here also skips the children, so an inactive object drops its whole subtree.
      if (!g.activeInHierarchy()) return;
      for (NavSurface* s : g.GetComponents<NavSurface>()) {
        if (!s->enabled()) continue;
        Transform& t = g.transform();
        Vec3 half = Scale(s->size, t.lossyScale()) * 0.5f;
        Vec3 c = t.TransformPoint(s->center);
        Quat r = t.rotation();
        if (s->walkable) {
          // Only the top face becomes ground: size {10, 0, 4} at scale 1 gives corners 5 along x
          // and 2 along z from the centre, at the centre's own height.
          Vec3 top = c + r * Vec3{0, half.y, 0};
          Vec3 ax = r * Vec3{half.x, 0, 0}, az = r * Vec3{0, 0, half.z};
          input.AddQuad(top - ax - az, top + ax - az, top + ax + az, top - ax + az, true);
        } else {
          input.obstacles.push_back(NavBox{c, half, r});
        }
      }
      for (int i = 0; i < g.transform().childCount(); ++i) walk(g.transform().GetChild(i)->gameObject());
    };
    for (auto& root : scene->roots) walk(*root);
  }
  auto mesh = input.triangles.empty() ? nullptr : NavMesh::Build(input, settings);
  if (!mesh) LOG_ERROR("navigation: scene {} marks no usable walkable ground", sceneId);
  // A failed build stores null too, so agents don't keep the previous scene's mesh.
  Engine::Current().navigation().mesh = mesh;
  return mesh != nullptr;
}

std::shared_ptr<const NavMesh> Navigation::Mesh() {
  return Engine::HasCurrent() ? Engine::Current().navigation().mesh : NoMesh();
}
void Navigation::SetMesh(std::shared_ptr<const NavMesh> mesh) {
  if (Engine::HasCurrent()) Engine::Current().navigation().mesh = std::move(mesh);
  else if (mesh) NoMesh();
}
void Navigation::UseStraightLineAgents(bool on) {
  if (Engine::HasCurrent()) Engine::Current().navigation().straightLineAgents = on;
  else NoMesh();
}
bool Navigation::StraightLineAgents() {
  return Engine::HasCurrent() && Engine::Current().navigation().straightLineAgents;
}

}  // namespace engine
