// The menu board's signs and price drawings on a board built by hand.
#include "game/world/blackboard_prompt.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace game {
namespace {

// Builds a board of named signs, feeds it price-tag rows and checks which signs, price drawings
// and language tags are active. Rows find their sign by the name of a child of the board, and a
// price finds its drawing by the name of a child of the sign. InitData therefore has to come
// before ShowMuen and RefreshFoodPrice have anything to act on. The language tags need no rows.
struct BlackboardPromptTest : ::testing::Test {
  BlackboardPromptTest() {
    board = engine::GameObject::Create("Board");
    prompt = board->AddComponent<BlackboardPrompt>();
    for (const char* name : {"Grill_Board", "FishBall_Board", "BeerBoard", "Broken_Board"}) Child(board, name);
    Child(Sign("BeerBoard"), "30");
    Child(Sign("BeerBoard"), "45");
    // The drawing "x1" really exists, so row 5 can fail only because its price is no number, not
    // because a drawing is missing.
    Child(Sign("Broken_Board"), "x1");
    chinese = Child(board, "PriceTagChinese");
    english = Child(board, "PriceTagEnglish");
  }
  static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    return go;
  }
  // The name has to be a child of the board, since the result of Find is used without a null
  // check.
  engine::GameObject* Sign(const char* name) const { return &board->transform().Find(name)->gameObject(); }
  bool Shown(const char* sign) const { return Sign(sign)->activeSelf(); }
  bool PriceShown(const char* sign, const char* price) const {
    return Sign(sign)->transform().Find(price)->gameObject().activeSelf();
  }
  static TBPriceTag Row(int id, const char* sign, const char* buildings, int scene, const char* prices) {
    TBPriceTag row;
    row.Id = id;
    row.PrefabsName = sign;
    row.Bulid = buildings;
    row.Scene = scene;
    row.Price = prices;
    return row;
  }
  void Load() {
    // Rows 1 to 3 are kept: the lone "|" of row 1 and the empty text of row 2 simply mean no
    // prices. Row 7 asks for building 3011001 alone, so if scene 2's row slipped in, the fish ball
    // sign would show too early.
    prompt->InitData({Row(1, "Grill_Board", "3011001", 1, "|"), Row(2, "FishBall_Board", "3011001|8011001", 1, ""),
                      Row(3, "BeerBoard", "6021001", 1, "30|45"), Row(4, "Missing_Board", "1", 1, ""),
                      Row(5, "Broken_Board", "3011001", 1, "x1"), Row(6, "Grill_Board", "12|x", 1, ""),
                      Row(7, "FishBall_Board", "3011001", 2, "")},
                     1);
  }

  engine::Engine engine;
  engine::GameObject* board = nullptr;
  BlackboardPrompt* prompt = nullptr;
  engine::GameObject* chinese = nullptr;
  engine::GameObject* english = nullptr;
};

TEST_F(BlackboardPromptTest, ASignShowsOnceAllItsKitchensAreBuiltAndBrokenRowsAreSkipped) {
  Load();
  ASSERT_EQ(prompt->Menus().size(), 3u) << "a missing sign, a price that is no number and a building "
                                           "that is no number are skipped; another scene's row is ignored";
  EXPECT_FALSE(Shown("Grill_Board"));
  EXPECT_FALSE(Shown("FishBall_Board"));
  prompt->ShowMuen({3011001});
  EXPECT_TRUE(Shown("Grill_Board"));
  EXPECT_FALSE(Shown("FishBall_Board")) << "it needs the factory too";
  // The list is the full set of built kitchens, and the sign needs both 3011001 and 8011001 in it.
  prompt->ShowMuen({3011001, 8011001});
  EXPECT_TRUE(Shown("FishBall_Board"));
  prompt->ShowMuen({});
  EXPECT_TRUE(Shown("Grill_Board")) << "a shown sign stays";
}

TEST_F(BlackboardPromptTest, ThePriceSignShowsTheDrawingOfTheBoughtPrice) {
  Load();
  prompt->RefreshFoodPrice("45", "12");
  EXPECT_FALSE(PriceShown("BeerBoard", "30"));
  EXPECT_TRUE(PriceShown("BeerBoard", "45"));
  prompt->RefreshFoodPrice("99", "");
  EXPECT_FALSE(PriceShown("BeerBoard", "30")) << "no drawing of that price: all hidden";
  EXPECT_FALSE(PriceShown("BeerBoard", "45"));
  prompt->RefreshFoodPrice("30", "");
  // "30" is showing by now. Unlike "99", which is a number and hides both drawings, "3.5" is
  // turned down before any drawing is touched.
  prompt->RefreshFoodPrice("3.5", "");
  EXPECT_TRUE(PriceShown("BeerBoard", "30")) << "a price that is no whole number changes nothing";
}

TEST_F(BlackboardPromptTest, TheTagsOfTheCurrentLanguageShow) {
  prompt->Start();  // without a running game: no rows, the tags still follow the language
  prompt->RefreshMenu(false);
  EXPECT_FALSE(chinese->activeSelf());
  EXPECT_TRUE(english->activeSelf());
  prompt->RefreshMenu(true);
  EXPECT_TRUE(chinese->activeSelf());
  EXPECT_FALSE(english->activeSelf());
}

}  // namespace
}  // namespace game
