/*
 * Checks the behaviour a character has whatever its job: choosing and locking animations, stacking
 * items, charging at a station and giving everything back when destroyed. A real player serves as
 * the subject. Item flights are kept in a list here and finish only when a test calls Land, so a
 * test can look at a stack while items are still in the air or let one land after the character is
 * gone.
 */
#include <gtest/gtest.h>

#include "character_test_support.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "game/characters/link_role.h"
#include "game/characters/player.h"
#include "game/frame/simple_pool.h"

namespace game::testing {
namespace {

struct RoleTest : CharacterStreet {
  std::unique_ptr<Player> player;
  void SetUp() override {
    CharacterStreet::SetUp();
    player = MakePlayer();
  }
  void TearDown() override {
    if (player) player->Destroy();
    player.reset();
    CharacterStreet::TearDown();
  }
  // Reads the animator itself, while GetCurrentActionName gives the character's own record; the
  // tests compare both to show that they agree.
  std::string Playing() const { return player->GetAnimator()->currentState(); }
  // AddItem starts a flight at the end of the list, so landing the last entry puts down the item
  // just added.
  void Carry(int itemId) {
    player->AddItem(MakeItem(itemId));
    flights.Land(flights.flights.size() - 1);
  }
};

// One row per request: the state to ask for, focus, what plays, and whether it restarted.
struct ActionCase {
  // Used as the suffix of the generated test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  int carried;
  bool capture;
  bool swatter;
  bool insecticide;
  const char* request;
  const char* expected;
};

class PlayActionTable : public RoleTest, public ::testing::WithParamInterface<ActionCase> {};

// Items are given before the mode starts, so a row can show which prefix wins: one fish plus a
// chase turns Run into CaptureRun, not HugRun.
TEST_P(PlayActionTable, PlaysTheStateWithTheModeOrCarryPrefix) {
  const ActionCase& c = GetParam();
  for (int i = 0; i < c.carried; ++i) Carry(kFish);
  insecticide = c.insecticide;
  if (c.capture) player->StartCapture();
  if (c.swatter) player->SetDeinsectization();
  player->PlayAction(c.request, false);
  EXPECT_EQ(player->GetCurrentActionName(), c.expected);
  EXPECT_EQ(Playing(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlayActionTable,
    ::testing::Values(ActionCase{"plain", 0, false, false, false, "Run", "Run"},
                      ActionCase{"hug_run", 1, false, false, false, "Run", "HugRun"},
                      ActionCase{"hug_walk", 2, false, false, false, "Walk", "HugWalk"},
                      ActionCase{"hug_idle", 1, false, false, false, "Idle", "HugIdle"},
                      ActionCase{"rest_never_prefixed", 1, false, false, false, "Rest", "Rest"},
                      ActionCase{"chase_ignores_carry", 1, true, false, false, "Run", "CaptureRun"},
                      ActionCase{"chase_swing", 0, true, false, false, "Capturing", "Capturing"},
                      ActionCase{"swatter", 0, false, true, false, "Run", "InsectCatchRun"},
                      ActionCase{"swatter_insecticide", 0, false, true, true, "Idle", "DisinsectionIdle"},
                      ActionCase{"swatter_swing", 0, false, true, false, "InsectCatching", "InsectCatching"},
                      ActionCase{"chase_wins_over_swatter", 0, true, true, false, "Idle", "CaptureIdle"}),
    [](const auto& info) { return std::string(info.param.name); });

// Asking for Run while HugRun plays counts as the same state. Without focus the time stays where
// it was after half a second; with focus it returns to zero.
TEST_F(RoleTest, SameStateRestartsOnlyWithFocus) {
  Carry(kFish);
  player->PlayAction("Run", false);
  Tick(0.5);
  double halfway = player->GetAnimator()->normalizedTime();
  ASSERT_GT(halfway, 0.1);
  player->PlayAction("Run", false);
  EXPECT_NEAR(player->GetAnimator()->normalizedTime(), halfway, 1e-9) << "not restarted";
  player->PlayAction("Run", true);
  EXPECT_EQ(player->GetAnimator()->normalizedTime(), 0.0) << "restarted from its start";
  EXPECT_EQ(Playing(), "HugRun");
}

// The checks at 1.3 s and 1.4 s enclose the end of the lock. Run is requested again afterwards
// because a request made during the lock is dropped.
TEST_F(RoleTest, ChaseSwingLocksEveryOtherActionFor133Seconds) {
  player->StartCapture();
  player->PlayAction("Capturing", false);
  EXPECT_TRUE(player->IsCaptureAction());
  Tick(1.3);
  player->PlayAction("Run", false);
  EXPECT_EQ(Playing(), "Capturing") << "dropped during the lock";
  Tick(0.1);
  EXPECT_FALSE(player->IsCaptureAction());
  player->PlayAction("Run", false);
  EXPECT_EQ(Playing(), "CaptureRun");
  player->PlayAction("Run", true);
  EXPECT_EQ(Playing(), "CaptureRun") << "in chase mode the same name never restarts";
}

// Each item rests on the sum of those below it: fish 0.3, shrimp 0.3 and melon 0.5 give 0, 0.3 and
// 0.6, and a total of 1.1.
TEST_F(RoleTest, StackHeightsFollowTheItemRows) {
  for (int id : {kFish, kShrimp, kMelon}) Carry(id);
  std::vector<float> heights;
  for (const ItemPtr& item : player->GetAllItems()) {
    EXPECT_EQ(item->go->transform().parent(), player->GetAttachPoint());
    heights.push_back(item->go->transform().localPosition().y);
  }
  ASSERT_EQ(heights.size(), 3u);
  EXPECT_NEAR(heights[0], 0.0f, 1e-6f);
  EXPECT_NEAR(heights[1], 0.3f, 1e-6f);
  EXPECT_NEAR(heights[2], 0.6f, 1e-6f);
  EXPECT_NEAR(player->Height(), 1.1f, 1e-6f);
}

// A flight aims at the stack's height including the item itself, 0.5 for the melon and 0.8 with
// the fish on top. Once landed, an item sits at the height of what lies below it, so the same two
// end at 0 and 0.5.
TEST_F(RoleTest, SecondItemAddedWhileTheFirstFliesEndsStackedInListOrder) {
  ItemPtr first = MakeItem(kMelon);
  ItemPtr second = MakeItem(kFish);
  player->AddItem(first);
  EXPECT_NEAR(flights.flights[0].request.height, 0.5f, 1e-6f) << "lands raised by the stack including itself";
  player->AddItem(second);
  EXPECT_NEAR(flights.flights[1].request.height, 0.8f, 1e-6f);
  EXPECT_EQ(flights.flights[1].request.end, player->GetAttachPoint());
  EXPECT_TRUE(flights.flights[1].request.endHeightFollow);
  EXPECT_FLOAT_EQ(flights.flights[1].request.druation, 0.5f);
  ASSERT_EQ(player->GetAllItems().size(), 2u) << "items are listed while they fly";
  flights.Land(0);
  flights.Land(1);
  EXPECT_NEAR(first->go->transform().localPosition().y, 0.0f, 1e-6f);
  EXPECT_NEAR(second->go->transform().localPosition().y, 0.5f, 1e-6f);
}

TEST_F(RoleTest, FlightLandingAfterTheCharacterIsGoneDoesNothing) {
  // The test holds its own reference, so the item outlives the player and can still be inspected
  // after the landing.
  ItemPtr item = MakeItem(kFish);
  player->AddItem(item);
  player->Destroy();
  player.reset();
  // Where the character's going left the model: the late landing must not hang it anywhere.
  engine::GameObject* model = item->go.Get();
  engine::Transform* parent = model ? model->transform().parent() : nullptr;
  // Capture starts after the destruction, so only lines written by the late landing count.
  engine::LogCapture log;
  flights.Land(0);  // must not touch the destroyed character
  EXPECT_EQ(item->go.Get(), model);
  if (model) EXPECT_EQ(model->transform().parent(), parent);
  EXPECT_TRUE(log.Lines().empty()) << "nothing to report: the landing is simply dropped";
}

// Only the model is given back; the list keeps its entry, so taking the item off the stack is a
// separate step.
TEST_F(RoleTest, DestroyItemLeavesTheItemListedAndReturnsTheModel) {
  Carry(kFish);
  ItemPtr item = player->GetAllItems()[0];
  size_t idle = SimplePool::Instance().GetPool("Fish")->IdleCount();
  player->DestroyItem(item);
  EXPECT_EQ(player->GetAllItems().size(), 1u);
  EXPECT_EQ(SimplePool::Instance().GetPool("Fish")->IdleCount(), idle + 1);
}

TEST_F(RoleTest, StationWorkOnTheCharactersSide) {
  Carry(kFish);
  auto hud = huds.made.at(0);
  player->StartCharged();
  EXPECT_EQ(player->chargedStatus, ChargedStatus::CS_START);
  EXPECT_TRUE(hud->shown);
  EXPECT_EQ(hud->icon, "pelm_lighting_g");
  // Just below 1 the work goes on and the status becomes CS_ING; at 1.0 the call returns true, the
  // status goes back to CS_NONE and the marker is hidden.
  EXPECT_FALSE(player->StayCharged(0.999f));
  EXPECT_EQ(player->chargedStatus, ChargedStatus::CS_ING);
  EXPECT_FLOAT_EQ(hud->progress, 0.999f);
  EXPECT_TRUE(player->StayCharged(1.0f));
  EXPECT_EQ(player->chargedStatus, ChargedStatus::CS_NONE);
  EXPECT_FALSE(player->GetAttachPoint()->gameObject().activeSelf()) << "the stack is hidden while working";
  EXPECT_FALSE(hud->shown);
}

TEST_F(RoleTest, LoadedModelLinksBackAndHasItsRestEffect) {
  engine::GameObject* model = player->Model();
  EXPECT_EQ(LinkRole::RoleOf(model), player.get());
  ASSERT_TRUE(player->ResetEffect);
  EXPECT_EQ(player->ResetEffect->name(), "RestEffect");
  EXPECT_EQ(player->ResetEffect->transform().parent(), &model->transform());
  EXPECT_FALSE(player->ResetEffect->activeSelf());
  player->SetResetEffectState(true);
  EXPECT_TRUE(player->ResetEffect->activeSelf());
  EXPECT_EQ(Playing(), "Rest");
  EXPECT_FLOAT_EQ(player->GetAnimator()->speed, 5.0f / 2.8f);
}

// The model belongs to its pool, so the pointer can still be read after Destroy, and the local
// copy keeps the marker reachable.
TEST_F(RoleTest, DestroyHandsEverythingBack) {
  Carry(kFish);
  engine::GameObject* model = player->Model();
  auto hud = huds.made.at(0);
  player->Destroy();
  EXPECT_EQ(model->transform().parent(), &poolRoot->transform()) << "back in its pool";
  EXPECT_EQ(LinkRole::RoleOf(model), nullptr);
  EXPECT_EQ(hud->shuts, 1) << "the marker is shut once";
  EXPECT_TRUE(player->GetAllItems().empty());
  player.reset();
}

// Only the differences are compared, because the first id depends on how many roles were created
// earlier in the process.
TEST(RoleIds, SerialIdsAreConsecutive) {
  engine::Engine engine;
  Role a(1), b(2), c(3);
  EXPECT_EQ(b.Sid, a.Sid + 1);
  EXPECT_EQ(c.Sid, b.Sid + 1);
}

// This player is initialised without a level row, so its capacity is 0 and an empty stack already
// counts as full.
TEST_F(RoleTest, WithoutALevelRowTheCharacterCannotCarryOrMove) {
  Player fresh;
  fresh.TypeId = kRolePlayer;
  fresh.Init(&world->transform(), nullptr);
  EXPECT_EQ(fresh.Capacity, 0);
  EXPECT_EQ(fresh.Speed(), 0);
  EXPECT_TRUE(fresh.IsFull());
}

// The pick is random, so either listed look passes; what must hold on each run is a single
// handbook entry.
TEST_F(RoleTest, RandomCharactersPicksAListedLookAndTellsTheHandbook) {
  std::string look = player->RandomCharacters("101|102");
  EXPECT_TRUE(look == "Guest_Man" || look == "Guest_Woman") << look;
  ASSERT_EQ(handbook.size(), 1u);
  EXPECT_EQ(handbook[0].first, HandbookUnlock::UnlockImage);
}

}  // namespace
}  // namespace game::testing
