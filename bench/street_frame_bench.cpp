// One 60 fps frame of the second street at its busiest, beside the first street's frame with its
// ordinary cast. Both run a late-game profile booted from the shipped content. The second street
// also runs every side activity: a grasshopper wave on the wine sheds, the fireworks' buff at
// night, the wine bucket, the stage show with its viewers and the timing game, and a
// thief on its way to the register.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/late_game.h"
#include "framework/ui/form_service.h"
#include "game/activities/fireworks.h"
#include "game/activities/grasshopper_wave_manager.h"
#include "game/activities/stage_play.h"
#include "game/activities/stage_play_form.h"
#include "game/characters/player.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/progress/game_play_manager.h"
#include "game/world/day_and_night_controller.h"
#include "game/world/scene.h"
#include "game/world/spawner_manager.h"
#include "game/world/trriger_behaiver.h"

namespace {

// Ten seconds of play: the stage show (30 s) and the wave stay on for all of it.
constexpr int kFrames = 600;
constexpr double kBotSpeed = 8;

// Who was on the street at the end, as the run's label (the CSV takes no counters of one run only).
void Report(benchmark::State& state, const bench::Cast& c) {
  state.SetLabel("guests=" + std::to_string(c.guests) + " staff=" + std::to_string(c.staff) +
                 " viewers=" + std::to_string(c.viewers) + " thieves=" + std::to_string(c.thieves) +
                 " grasshoppers=" + std::to_string(c.grasshoppers));
}

// The street filled with the guests and staff its pads bring: up to two game minutes at the bot's speed.
bool Fill(bench::LateGame& game) {
  return game.Until([&] { return game.Count().guests >= 8; }, 120, kBotSpeed);
}

game::TrrigerBehaiver* PlayPad(game::Scene& street, const char* play) {
  engine::Transform* t = street.Root()->Find(std::string(play) + "/VideoTrriger");
  return t ? t->gameObject().GetComponent<game::TrrigerBehaiver>() : nullptr;
}

// Every activity started the way a player starts it; "" when all run, else what is missing.
std::string StartEveryActivity(bench::LateGame& game) {
  using namespace game;
  Scene& street = game.Street();
  GamePlayManager& plays = GamePlayManager::Instance();
  // The wave comes by itself after its cool-down and lands on the wine sheds.
  GrasshopperWaveManager* wave = GrasshopperWaveManager::Current();
  if (!wave || wave->IsInert()) return "no grasshopper wave";
  if (!game.Until([&] { return wave->HasGrasshopperInScene; }, 400, kBotSpeed)) return "the wave did not come";
  if (!game.Until([&] { return game.Count().grasshoppers > 0; }, 20)) return "no grasshopper landed";
  engine::GameObject* bucket = plays.TheBucket.Get();
  if (!bucket || !bucket->activeInHierarchy()) return "the wine bucket is not out";

  // Fireworks: the chef has one pair of hands, and sunbathing would put it to sleep through the
  // stage show, so the street waits for the night, when the fireworks pad shows.
  if (!game.Until([] { return !DayAndNightController::Instance().IsDay; }, 1200, kBotSpeed)) return "no night came";
  TrrigerBehaiver* pad = PlayPad(street, "Firework");
  engine::GameObject* fireworksObj = plays.TheFireworks.Get();
  Fireworks* fireworks = fireworksObj ? fireworksObj->GetComponent<Fireworks>() : nullptr;
  if (!pad || !fireworks) return "no fireworks";
  if (!game.Until([&] { return pad->CanPlay(); }, 120)) return "the fireworks pad is not ready";
  game.StandAt(pad->transform().position());
  if (!game.Until([&] { return fireworks->BuffRunning() && !fireworks->Launching(); }, 30)) return "no fireworks buff";
  game.StandAt({0, 0, 0});

  // The stage show from its pad, the timing game started from its button.
  engine::GameObject* stageObj = plays.TheStage.Get();
  StagePlay* stage = stageObj ? stageObj->GetComponent<StagePlay>() : nullptr;
  if (!stage || !stage->Pad()) return "no stage";
  game.StandAt(stage->Pad()->transform().position());
  if (!game.Until([&] { return stage->Running(); }, 5)) return "the stage show did not start";
  fw::UIForm* form = GameEntry::UI()->GetUIForm(AssetUtility::GetUIFormAsset(StagePlayForm::kFormName));
  if (StagePlayForm* timing = form ? form->LogicAs<StagePlayForm>() : nullptr) timing->OnStart();
  else return "the timing game did not open";
  // The viewers come one every 1.5 s up to the places.
  if (!game.Until([&] { return game.Count().viewers >= static_cast<int>(stage->ViewerPoints.size()); }, 20))
    return "the viewers did not come";

  // The thief, sent by its manager as its timer would.
  SpawnerManager::Instance().SpawnThielf();
  if (!street.GetThielf()) return "no thief";
  game.Seconds(0.5);
  if (!stage->Running() || !fireworks->BuffRunning()) return "an activity ended before the frames";
  return "";
}

void BM_StreetFrame(benchmark::State& state) {
  const int sceneId = static_cast<int>(state.range(0));
  bench::LateGame game;
  if (!game.Enter(sceneId) || !Fill(game)) {
    state.SkipWithError(("the street is not up: " + game.Error()).c_str());
    return;
  }
  if (sceneId == 2) {
    if (std::string missing = StartEveryActivity(game); !missing.empty()) {
      state.SkipWithError(missing.c_str());
      return;
    }
  }
  for (auto _ : state) game.App().Frame();
  Report(state, game.Count());
}
// Arg: the street. Fixed frames, so each run boots its street once and measures one stretch of
// play; three runs, as the machine is shared, and the summary takes their median.
BENCHMARK(BM_StreetFrame)->Arg(1)->Arg(2)->Iterations(kFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace
