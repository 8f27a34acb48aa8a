/*
 * Loads the demo scene into an engine, plays it for the requested time and gathers the counts that
 * show whether it ran as expected. LoadDemoScene does the set-up and works on an engine the caller
 * owns; RunHeadlessDemo uses it on a local engine and reads the results before that engine goes
 * away.
 */
#include "app/headless_demo.h"

#include "app/demo_components.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "engine/scene_file.h"

namespace app {

int LoadDemoScene(engine::Engine& eng, const Options& options, const std::string& scenePath, std::string& error) {
  // Registration and seeding come before the load, so whatever is built during it finds both in
  // place.
  engine::RegisterEngineComponents();
  RegisterDemoComponents();
  if (options.seed) eng.Seed(*options.seed);
  int scene = engine::SceneLoader::LoadSceneFile(eng, scenePath, false, error);
  if (scene != 0) eng.SetActiveScene(scene);
  return scene;
}

bool RunHeadlessDemo(const Options& options, const std::string& scenePath, DemoReport& report, std::string& error) {
  engine::Engine eng;
  int scene = LoadDemoScene(eng, options, scenePath, error);
  if (scene == 0) return false;
  // Each frame is 1/60 s long, so the default 5 seconds come to about 300 frames.
  eng.RunSeconds(options.seconds, 1.0 / 60.0);

  report.frames = eng.frameCount();
  report.fixedSteps = eng.physics().stepCount();
  if (engine::SceneData* s = eng.GetScene(scene))
    for (auto& root : s->roots)
      for (TriggerCounter* c : root->GetComponentsInChildren<TriggerCounter>(true)) {
        // The trigger counts are added to what the report already holds, while frames and fixed
        // steps are overwritten, so callers should pass a fresh report.
        report.enters += c->enters;
        report.stays += c->stays;
        report.exits += c->exits;
      }
  return true;
}

}  // namespace app
