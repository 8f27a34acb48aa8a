/*
 * Boots the game headless and drives it to a state where both streets are bought up, then lets a
 * benchmark run it by game time. Enter has to succeed first, since it sets the application, scene
 * and chef that the other calls use without a check. Each street switch is followed by a wait that
 * runs frames until the new scene is up and fetches both pointers again.
 */
#include "bench/late_game.h"

#include "bench/headless_options.h"
#include "engine/engine.h"
#include "game/activities/grasshopper_wave_manager.h"
#include "game/characters/player.h"
#include "game/characters/role.h"
#include "game/frame/game.h"
#include "game/frame/startup_failure.h"
#include "game/progress/global.h"
#include "game/world/scene.h"
#include "game/world/spawner_manager.h"

namespace bench {
namespace {

// The last pad of each street before its gate: rebuilding progress to it buys all before it.
constexpr int kLastPad[] = {0, 1021, 2011};
constexpr double kFrame = 1.0 / 60.0;

}  // namespace

LateGame::LateGame() = default;
LateGame::~LateGame() = default;

bool LateGame::Enter(int sceneId) {
  game::ApplicationOptions o = HeadlessOptions();
  // Until adds up time in steps of kFrame, so the application is given the same frame length.
  o.frameSeconds = kFrame;
  app_ = std::make_unique<game::Application>(o);
  if (!app_->Boot()) {
    error_ = app_->Error();
    return false;
  }
  if (!app_->RunUntilGameStarts(1200)) {
    error_ = game::StartupFailure::Message();
    return false;
  }
  if (!WaitForStreet(1)) return false;
  scene_->GMUnlockById(kLastPad[1]);
  game::Global::Instance().AddUnlockScene(2);
  SwitchTo(2);
  if (!WaitForStreet(2)) return false;
  scene_->GMUnlockById(kLastPad[2]);
  game::Global::Instance().AddCash(1'000'000, game::CostType::CT_TAX);
  // Both streets entered again over the map, now built from the stored progress.
  SwitchTo(1);
  if (!WaitForStreet(1)) return false;
  // Street 1 is already live here, so only 2 needs another switch.
  if (sceneId == 2) {
    SwitchTo(2);
    if (!WaitForStreet(2)) return false;
  }
  Seconds(0.5);
  return true;
}

void LateGame::SwitchTo(int sceneId) { app_->CurrentGame()->SwitchScene(sceneId, false); }

bool LateGame::WaitForStreet(int sceneId) {
  for (int i = 0; i < 1200; ++i) {
    // Looked up anew each frame, as a switch replaces the scene; the id check keeps the street
    // being left from passing as the one awaited.
    scene_ = dynamic_cast<game::Scene*>(app_->CurrentGame()->GetScene());
    if (scene_ && scene_->SceneId == sceneId && scene_->IsCompelted() && scene_->GetPlayer()) {
      player_ = scene_->GetPlayer();
      return true;
    }
    app_->Frame();
  }
  error_ = "street " + std::to_string(sceneId) + " did not load";
  return false;
}

void LateGame::Seconds(double gameSeconds, double speed) {
  Until([] { return false; }, gameSeconds, speed);
}

bool LateGame::Until(const std::function<bool()>& done, double gameSeconds, double speed) {
  app_->Engine().SetTimeScale(speed);
  bool met = false;
  // The condition is tested before each frame, so one that already holds costs none. At speed 4 a
  // frame counts 4/60 s, so 0.5 s takes 8 frames.
  for (double t = 0; t < gameSeconds && !(met = done()); t += kFrame * speed) app_->Frame();
  app_->Engine().SetTimeScale(1);
  // After a timeout the condition gets one last test, which covers the final frame.
  return met || done();
}

void LateGame::StandAt(engine::Vec3 at) {
  player_->Move({0, 1});
  player_->SetPosition(at);
  player_->StopMove();
  app_->Frame();
}

Cast LateGame::Count() const {
  using namespace game;
  auto n = [](int type) { return static_cast<int>(SpawnerManager::Instance().GetNpcsByType(type).size()); };
  Cast c;
  c.guests = n(kRoleCustomer);
  for (int type : {kRoleCarrier, kRoleCook, kRoleCashier, kRoleCleaner, kRoleFisher}) c.staff += n(type);
  c.viewers = n(kRoleViewer);
  c.thieves = scene_->GetThielf() ? 1 : 0;
  // Handles that no longer give an object are not counted.
  if (GrasshopperWaveManager* wave = GrasshopperWaveManager::Current())
    for (auto& g : wave->Grasshoppers()) c.grasshoppers += g.Get() != nullptr;
  return c;
}

}  // namespace bench
