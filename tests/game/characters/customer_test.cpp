/*
 * Runs customers through the whole visit, from the hall line to a seat, the meal, the register
 * line and the exit, and through the ways it can go differently. The tests set up tables,
 * registers and a kitchen as fakes, let frames pass until a customer's AI reaches a named state,
 * and then check the goal, seat, orders and mood records. What another part of the game would do,
 * such as finishing a bill or dirtying a seat, is often done by hand between frames. Moods live in
 * the shared EmotionModule under the customer's Sid, so many checks read them there.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/transform.h"
#include "game/characters/customer_states.h"
#include "game/characters/mover.h"
#include "game/characters/walk_state.h"
#include "npc_test_support.h"

namespace game::testing {
namespace {

// These are compared with the names the AI reports, so the spelling, including that of kLeave, has
// to match the states exactly.
constexpr const char* kWalk = "VornhaleGames.WalkState";
constexpr const char* kLine = "VornhaleGames.LineUpState";
constexpr const char* kSit = "VornhaleGames.SitState";
constexpr const char* kLeave = "VornhaleGames.DisapperState";

using CustomerCycle = NpcStreet;

TEST_F(CustomerCycle, SpawnLineSeatEatCheckoutLeave) {
  AddTable(40001, 1);
  FakeRegister& reg = AddRegister(50001, 3);
  Customer* c = Spawn();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetAI()->GetStateName(), kWalk);
  EXPECT_EQ(c->GetCurrentActionName(), "Walk") << "customers play Run as Walk";
  EXPECT_EQ(GuestCount(), 1);

  // Hall line: the only seat is free, so the head leaves the line at once for the seat.
  ASSERT_TRUE(TickUntil([&] { return StateOf(*c) == kSit; }));
  EXPECT_TRUE(hall.line.empty());
  // The seat goal still names the hall as its wait area, which is where a customer returns when
  // its seat is lost on the way.
  Goal* seatGoal = c->CurrentGoal();
  ASSERT_TRUE(seatGoal && seatGoal->IsSitGoal && seatGoal->IsEnterGoal);
  EXPECT_EQ(seatGoal->TheWaitArea, &hall);
  EXPECT_EQ(seatGoal->Num, 2);
  ASSERT_EQ(kitchen.orders.size(), 1u) << "the table queued the order";
  EXPECT_EQ(EmotionModule::Instance().TotalCustomers, 1);

  ServeMeal(*c);
  ASSERT_TRUE(TickUntil([&] { return StateOf(*c) == kLine; }));
  ASSERT_TRUE(c->CurrentGoal()->IsCheckout);
  ASSERT_EQ(reg.line.line.size(), 1u);
  ASSERT_TRUE(TickUntil([&] { return !reg.started.empty(); }));
  EXPECT_EQ(StateOf(*c), kLine) << "waits while the register bills it";
  // The test plays the register here. Until this flag is set the customer stays in the line, even
  // though its billing has started.
  c->IsFinishCheckout = true;
  Tick(0.1, 0.05);
  EXPECT_EQ(StateOf(*c), kLeave);
  EXPECT_EQ(GuestCount(), 0) << "a leaving customer frees its slot at once";
  EXPECT_TRUE(reg.line.line.empty());
  EXPECT_EQ(EmotionModule::Instance().GoodComments, 1);
  EXPECT_EQ(c->LastEmotionState(), ES_HAPPY);

  // The customer is gone once this wait ends, so the checks after it look only at the lists and no
  // longer through c.
  ASSERT_TRUE(TickUntil([&] { return !Alive(c); }));
  EXPECT_TRUE(npcs.empty()) << "removed from the spawner's list";
  EXPECT_EQ(fsm->Count(), 0u);
}

TEST_F(CustomerCycle, HeadWaitsForACleanSeatAndTheNewHeadStepsToPlaceZeroFirst) {
  FakeTable& table = AddTable(40001, 1);
  // Dirtied before anyone spawns, so no customer can go straight to the seat and a line has to
  // form.
  table.seats[0]->clean = false;
  Customer* a = Spawn();
  // The gap lets the first customer join ahead of the second, which gives them places 0 and 1.
  Tick(0.5);
  Customer* b = Spawn();
  ASSERT_TRUE(TickUntil([&] { return StateOf(*a) == kLine && StateOf(*b) == kLine; }));
  Tick(2);
  EXPECT_EQ(StateOf(*a), kLine) << "no clean seat: the head waits";
  EXPECT_EQ(b->CurrentGoal()->WaitIndex, 1);

  table.seats[0]->clean = true;
  // A single step has to do both: the head leaves for the seat and the next customer's index drops
  // from 1 to 0.
  Tick(0.05, 0.05);
  EXPECT_EQ(StateOf(*a), kWalk);
  EXPECT_TRUE(a->CurrentGoal()->IsSitGoal);
  EXPECT_EQ(b->CurrentGoal()->WaitIndex, 0);
  // Its line state took the step-forward flag in the same pass and walks it to place 0.
  EXPECT_FALSE(b->NeedStepForward);
  EXPECT_FALSE(b->GetMover()->IsMoveEnd());
  engine::Vec3 before = b->GetRoot()->position();
  AddTable(40002, 1);  // a free seat while it walks: it must reach place 0 first
  Tick(0.05, 0.05);
  EXPECT_EQ(StateOf(*b), kLine) << "no check before it stands at place 0";
  ASSERT_TRUE(TickUntil([&] { return engine::Distance(b->GetRoot()->position(), hall.points[0]) < 0.2f; }));
  // Shows that it really walked the distance and was not already standing near place 0 when the
  // flag was taken.
  EXPECT_GT(engine::Distance(before, b->GetRoot()->position()), 0.5f);
  ASSERT_TRUE(TickUntil([&] { return StateOf(*b) == kWalk; }));
  EXPECT_TRUE(b->CurrentGoal()->IsSitGoal);
}

TEST_F(CustomerCycle, FullRegisterLineKeepsTheCustomerSeatedAndNeverCrashes) {
  AddTable(40001, 2);
  // The register line has one place, so the first customer to pay fills it.
  FakeRegister& reg = AddRegister(50001, 1);
  Customer* a = Spawn();
  Tick(0.3);
  Customer* b = Spawn();
  ASSERT_TRUE(TickUntil([&] { return StateOf(*a) == kSit && StateOf(*b) == kSit; }));
  ServeMeal(*a);
  ASSERT_TRUE(TickUntil([&] { return StateOf(*a) == kLine; }));
  ASSERT_TRUE(reg.line.IsAllBusy());
  ServeMeal(*b);
  Tick(2);
  EXPECT_EQ(StateOf(*b), kSit) << "no checkout goal for a full line: it stays seated";
  // A null goal is the normal answer for a full line, and callers have to be ready for it.
  EXPECT_EQ(b->GetCheckOutGoal(), nullptr);

  // A customer already walking to that line when it fills keeps its goal and its place index.
  reg.line.points.push_back({6, 0, 0});
  // The added point gives the line two places with one customer in it, so a goal is available
  // again.
  GoalPtr goal = b->GetCheckOutGoal();
  ASSERT_TRUE(goal);
  b->ReplaceGoal(goal);
  reg.line.points.pop_back();  // the line is full again
  // False means the goal was kept. A walker must not be turned away because the line filled up
  // after it set out.
  EXPECT_FALSE(b->CheckGoal());
  EXPECT_EQ(b->CurrentGoal(), goal.get()) << "the walker holds its goal";
}

TEST_F(CustomerCycle, SeatGoalTurnsBackToTheHallWhenTheReservedSeatBecomesBusy) {
  FakeTable& table = AddTable(40001, 1);
  Customer* c = Spawn();
  // Stops while the customer is still walking, when the seat is reserved for it but not yet taken.
  ASSERT_TRUE(TickUntil([&] { return StateOf(*c) == kWalk && c->CurrentGoal()->IsSitGoal; }));
  table.seats[0]->busy = true;
  // True reports that the goal was replaced, the opposite of the full register line, where the
  // walker keeps its goal.
  ASSERT_TRUE(c->CheckGoal());
  EXPECT_FALSE(c->CurrentGoal()->IsSitGoal) << "a fresh hall-line goal";
  EXPECT_EQ(c->CurrentGoal()->TheWaitArea, &hall);
}

TEST_F(CustomerCycle, SeatSearchShufflesTheSharedTableList) {
  for (int i = 0; i < 6; ++i) AddTable(40001 + i, 1);
  std::vector<INpcDiningTable*> before = deskList;
  Customer* c = Spawn();
  INpcDiningTable* desk = nullptr;
  bool changed = false;
  // One shuffle of six tables can return the same order, so up to ten are tried before the test
  // gives up.
  for (int i = 0; i < 10 && !changed; ++i) {
    c->CheckHasEmptyChair(desk, true);
    changed = deskList != before;
  }
  EXPECT_TRUE(changed) << "the scene's own list is reordered";
  // The shuffle may only reorder: the same six tables must still be there, none lost or doubled.
  EXPECT_TRUE(std::is_permutation(deskList.begin(), deskList.end(), before.begin()));
  std::vector<INpcDiningTable*> now = deskList;
  c->CheckHasEmptyChair(desk, false);
  EXPECT_EQ(deskList, now) << "a look without shuffling keeps the order";
  EXPECT_EQ(desk, deskList.front());

  // Locking the first table makes the unshuffled search settle on the second, so the result is
  // predictable.
  locked = {deskList.front()->BuildingId()};
  EXPECT_EQ(c->CheckHasEmptyChair(desk, false), 0);
  EXPECT_EQ(desk, deskList[1]) << "locked deskList are skipped";
}

TEST_F(CustomerCycle, AngryCustomerFreesTheSeatCleanDropsTheOrderAndPaysNothing) {
  AddTable(40001, 1);
  AddRegister(50001, 3);
  Customer* c = Spawn();
  ASSERT_TRUE(TickUntil([&] { return StateOf(*c) == kSit; }));
  // Fetched while the customer still sits, because the seat is inspected after it has left.
  auto* seat = static_cast<FakeSeat*>(c->SeatState());
  ASSERT_EQ(kitchen.orders.size(), 1u);
  // The record is copied, changed and handed back through ChangeEmotion, since the reactions
  // checked below come from that call. Anger and the withdrawn order show at once, while the state
  // changes only with the next frame.
  EmotionInfo info = *EmotionModule::Instance().GetEmotion(c->Sid);
  info.Emotion = ES_ANGRY;
  EmotionModule::Instance().ChangeEmotion(c->Sid, info);
  EXPECT_TRUE(c->IsAngry);
  EXPECT_TRUE(kitchen.orders.empty()) << "order withdrawn";
  Tick(0.05, 0.05);
  EXPECT_EQ(StateOf(*c), kLeave);
  // The angry guest never ate, so the seat is free and clean for the next one without any tidying.
  EXPECT_TRUE(seat->clean);
  EXPECT_FALSE(seat->busy);
  EXPECT_FALSE(seat->reserved);
  EXPECT_EQ(EmotionModule::Instance().AngryNum, 1);
  ASSERT_TRUE(TickUntil([&] { return !Alive(c); }));
  EXPECT_TRUE(registers[0]->started.empty()) << "never billed";
  EXPECT_EQ(EmotionModule::Instance().GoodComments, 0);
}

TEST_F(CustomerCycle, BoredCustomerLosesTheBubbleWhenADishLandsAndPaysWithoutAGoodComment) {
  AddTable(40001, 1);
  AddRegister(50001, 3);
  Customer* c = Spawn();
  ASSERT_TRUE(TickUntil([&] { return StateOf(*c) == kSit; }));
  EmotionInfo info = *EmotionModule::Instance().GetEmotion(c->Sid);
  info.Emotion = ES_BORING;
  EmotionModule::Instance().ChangeEmotion(c->Sid, info);
  ASSERT_TRUE(c->EmotionObject());
  EXPECT_EQ(c->EmotionObject()->name(), "Agitate");
  c->StartEat(kFish);  // Const 30 = 0: a fish is delicious only on a draw of 0
  // The dish ends the bored mood, but the record remembers that it happened, and this is what
  // later costs the good comment.
  EXPECT_TRUE(EmotionModule::Instance().GetEmotion(c->Sid)->IsBored);
  EXPECT_NE(c->LastEmotionState(), ES_BORING);
  c->EndEat(kFish);
  // The dish was fed by direct calls, so the test raises the completed count itself as well.
  c->AddGoalCompeleteNum();
  ServeMeal(*c);
  ASSERT_TRUE(TickUntil([&] { return StateOf(*c) == kLine; }));
  ASSERT_TRUE(TickUntil([&] { return !registers[0]->started.empty(); }));
  c->IsFinishCheckout = true;
  Tick(0.1, 0.05);
  EXPECT_EQ(StateOf(*c), kLeave);
  // The bill was paid as usual, yet unlike the contented customer of the first test this one adds
  // no good comment.
  EXPECT_EQ(EmotionModule::Instance().GoodComments, 0);
  EXPECT_EQ(EmotionModule::Instance().BoringNum, 1);
  EXPECT_EQ(c->LastEmotionState(), -1);
}

TEST_F(CustomerCycle, ListedDishesAreDeliciousUntilEaten) {
  AddTable(40001, 1);
  Customer* c = Spawn();
  ASSERT_TRUE(TickUntil([&] { return StateOf(*c) == kSit; }));
  // A listed dish is always delicious, so the result does not depend on a random draw as it does
  // for the fish.
  c->StartEat(kMelon);  // listed in Const 36
  EXPECT_EQ(EmotionModule::Instance().GetEmotion(c->Sid)->Emotion, ES_DELICIOUS);
  ASSERT_TRUE(c->EmotionObject());
  EXPECT_EQ(c->EmotionObject()->name(), "Delicious");
  c->EndEat(kMelon);
  EXPECT_EQ(EmotionModule::Instance().GetEmotion(c->Sid)->Emotion, ES_NONE);
  EXPECT_EQ(c->EmotionObject(), nullptr);
  EXPECT_EQ(c->GetEatFoods(), std::vector<int>{kMelon});
}

TEST_F(CustomerCycle, RichManAndBigEaterAnnounceWhenSeated) {
  AddTable(40001, 2);
  kitchen.canShowStomach = true;
  Customer* rich = Spawn(Customer::kRichManId);
  // The rich man is seated before the big eater spawns, which fixes the order of the two events
  // compared below.
  ASSERT_TRUE(TickUntil([&] { return StateOf(*rich) == kSit; }));
  Customer* big = Spawn(Customer::kBigEaterId);
  ASSERT_TRUE(TickUntil([&] { return StateOf(*big) == kSit; }));
  std::vector<std::pair<int, int>> want = {{Customer::kShowTaxUI, rich->Sid}, {Customer::kShowStomachTaxUI, big->Sid}};
  EXPECT_EQ(events, want);
  EXPECT_TRUE(kitchen.hasStomach) << "the offer is pending at the kitchen";
  // The single order belongs to the rich man. The big eater's own order waits for the answer to
  // the offer.
  EXPECT_EQ(kitchen.orders.size(), 1u) << "no order for the big eater itself";
}

TEST_F(CustomerCycle, BigEaterWithoutAnOfferOrdersAtOnce) {
  AddTable(40001, 1);
  kitchen.canShowStomach = false;
  Customer* big = Spawn(Customer::kBigEaterId);
  ASSERT_TRUE(TickUntil([&] { return StateOf(*big) == kSit; }));
  EXPECT_TRUE(events.empty());
  // With no offer to wait for, the big eater orders on sitting down like any other guest.
  EXPECT_EQ(kitchen.orders.size(), 1u);
  EXPECT_FLOAT_EQ(big->StomachEatTimer, 2.0f);
}

TEST_F(CustomerCycle, BigStomachDishesDropTwoBillsEachAndLeaveWithoutTheRegister) {
  AddTable(40001, 1);
  AddRegister(50001, 3);
  Customer* big = Spawn(Customer::kBigEaterId);
  ASSERT_TRUE(TickUntil([&] { return StateOf(*big) == kSit; }));
  ASSERT_EQ(big->MaxStomachCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // Checked before each dish, so nothing short of the third may make the customer leave.
    EXPECT_FALSE(big->Leave);
    big->AddEatStomach();
  }
  EXPECT_TRUE(big->IsEatStomachCompelted());
  // Three dishes at two bills each.
  EXPECT_EQ(bills.size(), 6u);
  for (auto& [from, to] : bills) {
    EXPECT_FLOAT_EQ(from.y, 1);
    EXPECT_FLOAT_EQ(to.y, 0.2f);
    // Measured with both heights set to zero, so the fall from 1 to 0.2 does not count towards the
    // distance.
    float d = engine::Distance({from.x, 0, from.z}, {to.x, 0, to.z});
    EXPECT_GE(d, 0.79f);
    EXPECT_LE(d, 1.41f);
  }
  Tick(0.05, 0.05);
  EXPECT_EQ(StateOf(*big), kLeave);
  ASSERT_TRUE(TickUntil([&] { return !Alive(big); }));
  EXPECT_TRUE(registers[0]->started.empty());
}

TEST_F(CustomerCycle, TurnedBigEaterEatsItsDishesDropsBillsAndLeavesItsSeatDirty) {
  AddTable(40001, 1);
  AddRegister(50001, 3);
  kitchen.canShowStomach = true;
  Customer* big = Spawn(Customer::kBigEaterId);
  ASSERT_TRUE(TickUntil([&] { return StateOf(*big) == kSit; }));
  auto* seat = static_cast<FakeSeat*>(big->SeatState());
  // Saved before the swap, because the root has to be read again from the customer once the model
  // is replaced.
  engine::Vec3 at = big->GetRoot()->position();
  big->ChangeStomachModel();
  ASSERT_TRUE(big->Model());
  EXPECT_EQ(big->Model()->name(), "BigMan");
  EXPECT_EQ(big->PrefabName, "BigMan");
  EXPECT_LT(engine::Distance(big->GetRoot()->position(), at), 1e-4f) << "the new model sits where the old one was";
  EXPECT_EQ(big->GetCurrentActionName(), "SitIdle");
  ASSERT_TRUE(big->GetMover());
  EXPECT_EQ(kitchen.stomachOrders, std::vector<INpcSeat*>{seat});
  EXPECT_TRUE(seat->stomach);
  EXPECT_TRUE(kitchen.orders.empty()) << "no normal order once turned";
  // Asking for the order again must do nothing for a turned guest, whose dishes are listed in
  // stomachOrders.
  big->ResetKitOrder();
  EXPECT_TRUE(kitchen.orders.empty());

  Tick(0.1, 0.05);
  EXPECT_EQ(StateOf(*big), kSit) << "keeps its seated state after the swap";
  // Two separate counts run here. This one completes the dishes and clears the kitchen's pending
  // offer, while AddEatStomach further down counts the eaten ones and drops the bills.
  for (int i = 0; i < big->MaxStomachCount(); ++i) big->AddStomachCompelted();
  EXPECT_TRUE(big->IsStomachCompelted());
  EXPECT_FALSE(kitchen.hasStomach);
  big->StandUp();  // the seat stands it up and becomes dirty
  seat->clean = false;
  EXPECT_FALSE(EmotionModule::Instance().GetEmotion(big->Sid)->FinishEat) << "a turned guest is not marked";
  for (int i = 0; i < big->MaxStomachCount(); ++i) big->AddEatStomach();
  EXPECT_EQ(bills.size(), 2u * big->MaxStomachCount());
  Tick(0.05, 0.05);
  EXPECT_EQ(StateOf(*big), kLeave);
  ASSERT_TRUE(TickUntil([&] { return !Alive(big); }));
  // Unlike the angry guest, whose seat is left clean, a turned guest has eaten, and leaving must
  // not reset the dirty mark.
  EXPECT_FALSE(seat->clean) << "left dirty";
  EXPECT_TRUE(registers[0]->started.empty()) << "no register visit";
}

TEST_F(CustomerCycle, DestroyRemovesTheMoodRecordAndTheBubble) {
  AddTable(40001, 1);
  Customer* c = Spawn();
  ASSERT_TRUE(TickUntil([&] { return StateOf(*c) == kSit; }));
  c->StartEat(kMelon);
  ASSERT_TRUE(c->EmotionObject());
  // Destroy is called directly from the seated state, with a bubble showing, so the cleanup cannot
  // rely on the leaving state having run first.
  c->Destroy();
  EXPECT_EQ(EmotionModule::Instance().GetEmotion(c->Sid), nullptr);
  EXPECT_EQ(c->EmotionObject(), nullptr);
  EXPECT_EQ(c->GetAI(), nullptr);
  EXPECT_EQ(fsm->Count(), 0u);
}

}  // namespace
}  // namespace game::testing
