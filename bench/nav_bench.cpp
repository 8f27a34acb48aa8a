// A path query across the whole first street, from the fishing pier's far corner to a
// point behind the planter, which the path has to go round.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_content.h"
#include "engine/engine.h"
#include "engine/nav/navigation.h"
#include "engine/scene_file.h"
#include "game/app/register_game.h"

namespace {

void BM_NavPathAcrossTheStreet(benchmark::State& state) {
  engine::Engine engine;
  game::RegisterAllComponents();
  std::string error;
  int id = engine::SceneLoader::LoadSceneFile(engine, (bench::Assets() / "Scenes/FoodStreet.json").string(), false, error);
  if (id == 0 || !engine::Navigation::BuildForScene(id)) {
    state.SkipWithError(("street: " + error).c_str());
    return;
  }
  auto mesh = engine::Navigation::Mesh();
  const engine::Vec3 from{-14.5f, 0, 11}, to{-7.5f, 0, -9.5f};  // the planter stands between
  size_t corners = 0;
  for (auto _ : state) {
    engine::NavPath path = mesh->FindPath(from, to);
    corners = path.corners.size();
    benchmark::DoNotOptimize(path.corners.data());
  }
  // The CSV report wants the same columns in every run, so a wrong path is an error, not a count.
  if (corners < 3) state.SkipWithError("the path did not go round the planter");
  engine::Navigation::SetMesh(nullptr);
}
BENCHMARK(BM_NavPathAcrossTheStreet)->Unit(benchmark::kMicrosecond);

}  // namespace
