#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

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

// The trigger pass alone, a fixed step, with `n` bodies spread along a street as long as a busy
// street grows (four bodies a metre of street) past 40 pads: the broad phase should keep the cost a
// body the same from 50 to 1,000 bodies.
void BM_TriggerPass(benchmark::State& state) {
  engine::Engine engine;
  const int n = static_cast<int>(state.range(0));
  const float length = static_cast<float>(n) / 4.0f;
  for (int i = 0; i < 40; ++i) {
    auto* pad = engine::GameObject::Create("pad");
    pad->transform().SetPosition({length * static_cast<float>(i) / 40.0f, 0, static_cast<float>(i % 4) * 3.0f});
    pad->AddComponent<engine::BoxCollider>()->isTrigger = true;
  }
  for (int i = 0; i < n; ++i) {
    auto* w = engine::GameObject::Create("walker");
    w->transform().SetPosition({length * static_cast<float>(i) / static_cast<float>(n), 0, static_cast<float>(i % 12)});
    w->AddComponent<engine::Rigidbody>();
    w->AddComponent<engine::SphereCollider>()->radius = 0.4f;
  }
  engine.physics().Step(0.02);
  for (auto _ : state) engine.physics().Step(0.02);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TriggerPass)->Arg(50)->Arg(200)->Arg(1000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
