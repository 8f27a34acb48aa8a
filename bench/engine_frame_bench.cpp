#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"

namespace {

struct Walker : engine::Component {
  float phase = 0;
  void Update() override {
    phase += static_cast<float>(engine::Time::deltaTime());
    transform().SetPosition({std::sin(phase) * 10.0f, 0, static_cast<float>(CreationSeq() % 20)});
  }
};

// One 60 fps frame of a street with `n` moving bodies crossing 20 trigger pads.
void BM_FrameWithMovingBodies(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 20; ++i) {
    auto* pad = engine::GameObject::Create("pad");
    pad->transform().SetPosition({static_cast<float>(i - 10), 0, static_cast<float>(i)});
    pad->AddComponent<engine::BoxCollider>()->isTrigger = true;
  }
  for (int i = 0; i < state.range(0); ++i) {
    auto* w = engine::GameObject::Create("walker");
    w->AddComponent<engine::Rigidbody>();
    w->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    w->AddComponent<Walker>();
  }
  engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithMovingBodies)->Arg(10)->Arg(50)->Arg(200)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
