#include "game/activities/pad_plays.h"

#include "engine/game_object.h"
#include "engine/registry.h"
#include "game/activities/fireworks.h"
#include "game/activities/sunbathing.h"
#include "game/buildings/cash_register_links.h"
#include "game/progress/game_play_manager.h"

namespace game {

void RegisterPadPlays() {
  auto& r = engine::ComponentRegistry::Instance();
  if (r.Find("Fireworks")) return;
  r.Register<Fireworks>("Fireworks");
  r.Register<Sunbathing>("Sunbathing");
}

Fireworks* LiveFireworks() {
  engine::GameObject* go = GamePlayManager::Instance().TheFireworks.Get();
  return go ? go->GetComponent<Fireworks>() : nullptr;
}

Sunbathing* LiveSunBath() {
  engine::GameObject* go = GamePlayManager::Instance().TheSunBath.Get();
  return go ? go->GetComponent<Sunbathing>() : nullptr;
}

void InstallPadPlayLinks() {
  CashRegisterLinks& cash = CashRegisterLinks::Current();
  cash.fireworksRunning = [] {
    Fireworks* f = LiveFireworks();
    return f && f->BuffRunning();
  };
  cash.fireworksGain = [](std::int64_t price) {
    if (Fireworks* f = LiveFireworks()) f->RefreshGainsBonus(price);
  };
}

}  // namespace game
