/*
 * Compares the street with what it looked like a frame ago and counts the changes. For each
 * activity a flag keeps the last state, and only a step from off to on adds to the counts, so
 * something that lasts many frames is counted once. Frame must be called after every frame for
 * this to hold, and a street that is missing or not yet complete clears the flags.
 */
#include "autoplay/activity_watch.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/activities/fireworks.h"
#include "game/activities/grasshopper_wave_manager.h"
#include "game/buildings/building_codes.h"
#include "game/characters/player.h"
#include "game/characters/thielf.h"
#include "game/frame/game.h"
#include "game/world/scene.h"

namespace autoplay {

namespace {

// Whether the chef holds the fish car's big fish.
bool HoldsBigFish(game::Scene& scene) {
  game::Player* player = scene.GetPlayer();
  if (!player) return false;
  // Item slots can be null, so each is tested before its id is read.
  for (const auto& item : player->GetAllItems())
    if (item && item->ItemId == game::kBigFishItem) return true;
  return false;
}

bool BuffRunning(game::Scene& scene) {
  engine::Transform* root = scene.Root();
  if (!root) return false;
  for (auto* fireworks : root->gameObject().GetComponentsInChildren<game::Fireworks>())
    if (fireworks->BuffRunning()) return true;
  return false;
}

}  // namespace

void ActivityWatch::Frame(const game::Game& game, double now) {
  auto* scene = dynamic_cast<game::Scene*>(game.GetScene());
  if (!scene || !scene->IsCompelted()) {
    // A new street starts with nothing under way; a thief with the bills left with the old one.
    if (thief_ && theft_ && !caught_) ++counts_.escapes;
    buff_ = wave_ = bigFish_ = theft_ = caught_ = false;
    thief_ = nullptr;
    return;
  }
  const game::Thielf* thief = scene->GetThielf();
  // The old pointer is only compared, never followed, because that thief may no longer exist. This
  // is why what it did is kept in theft_ and caught_.
  if (thief != thief_) {
    // A thief last seen with the bills and not in the net has got away. Replacing it directly with
    // another adds one escape and one thief in the same frame.
    if (thief_ && theft_ && !caught_) ++counts_.escapes;
    if (thief) ++counts_.thieves;
    theft_ = caught_ = false;
  }
  if (thief && thief->IsGotMoney && !theft_) ++counts_.thefts;
  thief_ = thief;
  theft_ = thief && thief->IsGotMoney;
  caught_ = thief && thief->IsBeCatched;
  const bool fish = HoldsBigFish(*scene);
  if (fish && !bigFish_) ++counts_.bigFish;
  bigFish_ = fish;
  game::GrasshopperWaveManager* waves = game::GrasshopperWaveManager::Current();
  const bool wave = waves && !waves->IsInert() && waves->HasGrasshopperInScene;
  if (wave && !wave_) ++counts_.grasshopperWaves;
  wave_ = wave;
  // Everything below runs at most once per game second, so a check that is needed every frame must
  // go above this return.
  if (now < nextBuffLook_) return;
  nextBuffLook_ = now + 1;
  // The search walks the scene's whole tree, which is why it is not made every frame.
  const bool buff = BuffRunning(*scene);
  if (buff && !buff_) ++counts_.fireworks;
  buff_ = buff;
}

}  // namespace autoplay
