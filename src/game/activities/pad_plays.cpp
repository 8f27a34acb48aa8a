/*
 * Joins the fireworks, sunbathing and wine bucket plays to the rest of the game. It registers
 * their components, finds the current ones through GamePlayManager, and fills the hook tables of
 * the cash register, the buildings and the characters. The hooks look their play up at each call,
 * so they do nothing or answer false when it is absent.
 */
#include "game/activities/pad_plays.h"

#include "engine/game_object.h"
#include "engine/registry.h"
#include "game/activities/fireworks.h"
#include "game/activities/sunbathing.h"
#include "game/activities/wine_bucket.h"
#include "game/buildings/building_world.h"
#include "game/characters/carried_item.h"
#include "game/characters/character_world.h"
#include "game/buildings/cash_register_links.h"
#include "game/progress/game_play_manager.h"

namespace game {

void RegisterPadPlays() {
  auto& r = engine::ComponentRegistry::Instance();
  // The three are registered together, so finding the first means a repeated call has nothing to
  // do.
  if (r.Find("Fireworks")) return;
  r.Register<Fireworks>("Fireworks");
  r.Register<Sunbathing>("Sunbathing");
  r.Register<WineBucket>("WineBucket");
}

Fireworks* LiveFireworks() {
  engine::GameObject* go = GamePlayManager::Instance().TheFireworks.Get();
  return go ? go->GetComponent<Fireworks>() : nullptr;
}

WineBucket* LiveWineBucket() {
  engine::GameObject* go = GamePlayManager::Instance().TheBucket.Get();
  // An inactive bucket counts as absent, unlike the other two plays, so the wine hooks stay idle
  // while it is hidden.
  return go && go->activeInHierarchy() ? go->GetComponent<WineBucket>() : nullptr;
}

Sunbathing* LiveSunBath() {
  engine::GameObject* go = GamePlayManager::Instance().TheSunBath.Get();
  return go ? go->GetComponent<Sunbathing>() : nullptr;
}

void InstallPadPlayLinks() {
  CashRegisterLinks& cash = CashRegisterLinks::Current();
  // The hooks capture no component, so one installation keeps working after a play object is
  // replaced.
  cash.fireworksRunning = [] {
    Fireworks* f = LiveFireworks();
    return f && f->BuffRunning();
  };
  cash.fireworksGain = [](std::int64_t price) {
    if (Fireworks* f = LiveFireworks()) f->RefreshGainsBonus(price);
  };
  // The cutting kitchen's wine: on its shelf while the bucket waits in state 5; used up, a new
  // recipe. A scene without a bucket has no wine on its tables.
  BuildingWorld& w = BuildingWorld::Current();
  w.wineOnTable = [] {
    WineBucket* bucket = LiveWineBucket();
    return bucket && bucket->GetState() == WineState::WS_WineOnTable;
  };
  w.wineRemake = [] {
    if (WineBucket* bucket = LiveWineBucket()) bucket->ReMake();
  };
  w.wineServedGuide = [] {
    if (WineBucket* bucket = LiveWineBucket()) bucket->WineServed();
  };
  CharacterWorld& c = CharacterWorld::Current();
  c.afterTake = [](Player&, IRoleBuilding& building, int) {
    if (WineBucket* bucket = LiveWineBucket()) bucket->AfterTake(building.BuildingType());
  };
  c.onPutAccepted = [](Player&, const Item& item) {
    // Other items put down must not move the bucket on to its wine-on-table state.
    if (item.ItemId != WineBucket::kWineItem) return;
    if (WineBucket* bucket = LiveWineBucket()) bucket->SetStateWineOnTable();
  };
}

}  // namespace game
