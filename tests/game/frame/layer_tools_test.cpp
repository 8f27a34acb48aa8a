/*
 * Checks that the Player, UI and NPC accessors agree with the engine's layer table, that UI is 5,
 * and that Player and NPC are different layers.
 */
#include <gtest/gtest.h>

#include "engine/layers.h"
#include "game/frame/layer_tools.h"

using game::LayerTools;

namespace {

TEST(LayerToolsTest, NumbersOfTheNamedLayers) {
  struct Case {
    int got;
    const char* name;
  };
  for (Case c : {Case{LayerTools::Player(), "Player"}, Case{LayerTools::UI(), "UI"}, Case{LayerTools::NPC(), "NPC"}}) {
    EXPECT_GE(c.got, 0) << c.name;
    EXPECT_EQ(c.got, engine::Layers::NameToLayer(c.name)) << c.name;
  }
  EXPECT_EQ(LayerTools::UI(), 5);
  EXPECT_NE(LayerTools::Player(), LayerTools::NPC());
}

}  // namespace
