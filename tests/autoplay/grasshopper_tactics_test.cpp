/*
 * Feeds hand-built street views and made-up times to GrasshopperTactics and checks the point it
 * sends the chef to. The tactics object remembers earlier calls, such as a refused pad, a swing
 * under way or a strike given up, so the later calls in a sequence depend on the ones before them
 * and on rising times.
 */
#include "autoplay/grasshopper_tactics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/steering.h"

namespace autoplay {
namespace {

View WaveAt(engine::Vec3 player) {
  View v;
  v.player = player;
  v.grasshoppers.wave = true;
  v.grasshoppers.field = engine::Vec3{8, 0, -3};
  return v;
}

TEST(GrasshopperTactics, TakesOnlyFreePadsAndSkipsARefusedOneUntilShownAnew) {
  // Only the addresses matter: they serve as pad identities, and the values are not read here.
  int a = 0, b = 0;
  struct Case {
    const char* what;
    bool warning;
    DefensePad pad;
    bool taken;
  } cases[] = {
      {"free sonic pad in a warning", true, {{-11, 0, 6}, false, false, &a}, true},
      {"video sonic pad", true, {{-11, 0, 6}, true, false, &a}, false},
      {"free insecticide pad in a wave", false, {{-9, 0, 6}, false, false, &a}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh object for each case, so that nothing remembered about one pad decides the next.
    GrasshopperTactics t;
    View v = WaveAt({0, 0, 0});
    v.grasshoppers.warning = c.warning;
    v.grasshoppers.wave = !c.warning;
    (c.warning ? v.grasshoppers.sonicPad : v.grasshoppers.insecticidePad) = c.pad;
    auto target = t.Target(v, 0);
    // No target at all also counts as not taken; has_value() is tested first, so an empty result
    // is not dereferenced.
    EXPECT_EQ(target.has_value() && Flat(*target, c.pad.at) < 0.01f, c.taken);
  }

  GrasshopperTactics t;
  View v = WaveAt({0, 0, 0});
  v.grasshoppers.insecticidePad = DefensePad{{-9, 0, 6}, false, true, &a};
  const engine::Vec3 pad = v.grasshoppers.insecticidePad->at;
  EXPECT_GT(Flat(*t.Target(v, 0), pad), 1) << "refused: the chef waits in the field instead";
  // Clearing the flag alone must not bring the pad back, as its identity is still &a; the change
  // to &b below does.
  v.grasshoppers.insecticidePad->refused = false;
  EXPECT_GT(Flat(*t.Target(v, 1), pad), 1) << "the same pad stays skipped";
  v.grasshoppers.insecticidePad->identity = &b;
  EXPECT_LT(Flat(*t.Target(v, 2), pad), 0.01f) << "a pad shown anew is tried";
}

TEST(GrasshopperTactics, ComesInFromOutsideTheReachThenWaitsOutTheSwing) {
  GrasshopperTactics t;
  const engine::Vec3 prey{8, 0, -2};
  View v = WaveAt({8, 0, 6});
  v.grasshoppers.landed = {prey};
  auto stage = t.Target(v, 0);
  ASSERT_TRUE(stage);
  EXPECT_NEAR(Flat(*stage, prey), GrasshopperTactics::kStageDistance, 0.01f);
  v.player = *stage;
  auto strike = t.Target(v, 1);
  ASSERT_TRUE(strike);
  EXPECT_LT(Flat(*strike, prey), 0.01f) << "from the stage point, straight at it";
  v.grasshoppers.landed.clear();
  v.grasshoppers.flying = {prey};
  EXPECT_LT(Flat(*t.Target(v, 2), v.player), 0.01f) << "swatted: stand through the swing";
  v.grasshoppers.landed = {engine::Vec3{10, 0, -5}};
  v.grasshoppers.flying.clear();
  // The swat was seen at 2, so the chef still stands after 1.2 seconds and must have moved on
  // after 1.4.
  EXPECT_LT(Flat(*t.Target(v, 3.2), v.player), 0.01f);
  EXPECT_GT(Flat(*t.Target(v, 3.4), v.player), 0.5f) << "then the next one";
}

// Straight in from too near (the stage point out of reach), the chef stands within the reach and
// the swatter never strikes: the strike is given up and the grasshopper left for the others, then
// tried again; with only it about the chef meanwhile goes back to the street's work.
TEST(GrasshopperTactics, GivesUpAStrikeThatLandsNothing) {
  GrasshopperTactics t;
  const engine::Vec3 stuck{11.4f, 0, -5}, other{14, 0, -2.8f};
  // About 0.22 from the stuck grasshopper, and the view keeps the chef here throughout, so only
  // the passing time can change the target.
  View v = WaveAt({11.2f, 0, -5.1f});
  v.grasshoppers.landed = {stuck, other};
  double now = 0;
  for (; now < 3.5; now += 0.5) t.Target(v, now);  // the stage point is never reached
  auto strike = t.Target(v, now);
  ASSERT_TRUE(strike);
  EXPECT_LT(Flat(*strike, stuck), 0.01f) << "straight in once stuck";
  // Runs from 4 to 8.5 in half seconds; the strike checked below is the answer given at 8.5.
  for (now += 0.5; now < 9; now += 0.5) strike = t.Target(v, now);
  ASSERT_TRUE(strike);
  EXPECT_LT(Flat(*strike, other), 0.01f) << "on to the other one (the chef is at its stage distance)";
  v.grasshoppers.landed = {stuck};
  t.Target(v, now);  // the other one swatted: the swing
  EXPECT_FALSE(t.Target(v, now + 2)) << "only the one given up: the street's work meanwhile";
  // The strike was given up by 8.5 at the latest, so at 9 + kLeftSeconds + 1 the full wait has
  // passed.
  EXPECT_TRUE(t.Target(v, now + GrasshopperTactics::kLeftSeconds + 1)) << "tried again later";
}

}  // namespace
}  // namespace autoplay
