// One 60 fps frame of the first street, booted from the shipped content, with 10, 50 and 200
// characters walking its navigation mesh between the stations and through the trigger zones.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/headless_options.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "game/app/application.h"
#include "game/frame/game.h"
#include "game/world/scene.h"

namespace {

const engine::Vec3 kStops[] = {{-9, 0, 7}, {-1, 0, 3}, {3, 0, 1}, {-3, 0, -1.5f}, {9, 0, 3},
                               {-12, 0, -1}, {6, 0, -6}, {10, 0, -9}, {0, 0, -8}, {5, 0, 6}};

// Walks from stop to stop, starting at its own stop.
struct Wanderer : engine::Component {
  int next = 0;
  void Update() override {
    auto* agent = GetComponent<engine::NavMeshAgent>();
    if (!agent) return;
    if (agent->pathStatus() == engine::NavPathStatus::Invalid || agent->remainingDistance() < 0.5f) {
      next = (next + 3) % static_cast<int>(std::size(kStops));
      agent->SetDestination(kStops[next]);
    }
  }
};

struct Street {
  std::unique_ptr<game::Application> app;
  game::Scene* scene = nullptr;
  bool ok = false;
};

// Booted for each run and freed after it: one game is live at a time, and the other benchmarks
// boot games of their own.
void Boot(Street& s) {
  s.app = std::make_unique<game::Application>(bench::HeadlessOptions());
  if (!s.app->Boot() || !s.app->RunUntilGameStarts(1200)) return;
  for (int i = 0; i < 600; ++i) {
    s.scene = dynamic_cast<game::Scene*>(s.app->CurrentGame()->GetScene());
    if (s.scene && s.scene->IsCompelted()) break;
    s.app->Frame();
  }
  if (!s.scene || !s.scene->Root()) return;
  // The agents need a mesh; build the street's when start-up has not.
  if (!engine::Navigation::Mesh()) engine::Navigation::BuildForScene(s.scene->Root()->gameObject().sceneId());
  s.ok = engine::Navigation::Mesh() != nullptr;
}

void AddWalkers(Street& s, int n) {
  for (int i = 0; i < n; ++i) {
    auto* w = engine::GameObject::Create("walker");
    w->transform().SetParent(s.scene->Root(), false);
    w->transform().SetPosition(kStops[i % std::size(kStops)]);
    w->AddComponent<engine::Rigidbody>();
    w->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    auto* agent = w->AddComponent<engine::NavMeshAgent>();
    agent->speed = 3.5f;
    w->AddComponent<Wanderer>()->next = i % static_cast<int>(std::size(kStops));
  }
  for (int i = 0; i < 60; ++i) s.app->Frame();  // every walker on its way
}

void BM_SceneFrame(benchmark::State& state) {
  Street s;
  Boot(s);
  if (!s.ok) {
    state.SkipWithError("the street did not load");
    return;
  }
  AddWalkers(s, static_cast<int>(state.range(0)));
  for (auto _ : state) s.app->Frame();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SceneFrame)->Arg(10)->Arg(50)->Arg(200)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
