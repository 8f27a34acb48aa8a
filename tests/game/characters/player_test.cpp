/*
 * Checks what a player does with items, stations, thieves and insects, on a street where items
 * land at once instead of flying. Each test drives the player through its public calls and lets
 * time pass with Tick or single engine frames, then reads the result from the stack, the animator,
 * the pools and the lists of sounds, markers and handbook entries that the base fixture records.
 * Many tests take a pool's idle count before an action and compare it afterwards, to prove that a
 * model was handed back.
 */
#include <gtest/gtest.h>

#include "character_test_support.h"
#include "engine/layers.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "game/characters/link_role.h"
#include "game/characters/player.h"
#include "game/frame/simple_pool.h"
#include "game/frame/timer_manager.h"

namespace game::testing {
namespace {

// Eight steps make 0.125 s, the interval the tests below use, so a wait can end exactly on it or
// one step past it.
constexpr double kStep = 1.0 / 64;  // exact in binary, so interval edges are exact

// Lets the role go at once: the charge is stopped and the callback runs before the call returns,
// so a test sees the result right after Move.
struct FakeStation : IWorkStation {
  int clears = 0;
  void ClearWorkStatus(Role& role, std::function<void()> cb) override {
    ++clears;
    role.StopCharged();
    if (cb) cb();
  }
};

// root has to be set before the player is given this target, because GetRoot dereferences it.
struct FakeThief : IThiefTarget {
  engine::GameObject* root = nullptr;
  int caught = 0;
  engine::Transform* GetRoot() override { return &root->transform(); }
  void BeCatch() override { ++caught; }
};

struct PlayerTest : CharacterStreet {
  std::unique_ptr<Player> player;
  void SetUp() override {
    CharacterStreet::SetUp();
    auto* ground = engine::GameObject::Create("Ground");
    // The box is one unit high and centred at -0.5, which puts its top at y = 0, the height at
    // which the player stands.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    player = MakePlayer();
    flights.flights.clear();
    CharacterWorld::Current().flights = nullptr;  // items land at once in these tests
  }
  // The player must go while the base fixture's pools and world still exist. A test that destroys
  // the player itself also resets the pointer, so that Destroy is not run a second time here.
  void TearDown() override {
    if (player) player->Destroy();
    player.reset();
    CharacterStreet::TearDown();
  }
  // Item ids from the bottom of the stack to the top.
  std::vector<int> Stack() const {
    std::vector<int> ids;
    for (const ItemPtr& i : player->GetAllItems()) ids.push_back(i->ItemId);
    return ids;
  }
  size_t Idle(const char* pool) { return SimplePool::Instance().GetPool(pool)->IdleCount(); }
};

TEST_F(PlayerTest, ModelStandsOnTheStartPointInWorldSpace) {
  engine::Vec3 p = player->GetRoot()->position();
  EXPECT_TRUE(engine::NearlyEqual(p, {1, 0, 2})) << p.x << "," << p.y << "," << p.z;
  EXPECT_EQ(player->GetRoot()->parent(), &world->transform());
  EXPECT_EQ(player->PrefabName, "Chef") << "the default skin";
  EXPECT_EQ(player->Model()->layer(), engine::Layers::NameToLayer("Player"));
  ASSERT_TRUE(player->RepelEffect());
  EXPECT_EQ(player->RepelEffect()->transform().parent()->gameObject().name(), "BoneRepel");
  EXPECT_FALSE(player->RepelEffect()->activeSelf());
  ASSERT_TRUE(player->GetFishingRodPoint());
  EXPECT_EQ(player->GetFishingRodPoint()->gameObject().name(), "Boneyuxian10");
  EXPECT_EQ(huds.owners.at(0), player->Model());
}

// The two shrimps given directly leave room for three takes from buildings before the stack of
// five is full. The farm's first take is at time 0, a second at exactly 0.125 s is refused, and
// one step later, at 0.140625 s, it succeeds.
TEST_F(PlayerTest, SingleItemTakesWaitStrictlyMoreThanTheIntervalAtTheSameBuilding) {
  FakeBuilding farm;
  farm.interval = 0.125f;
  farm.stock = {kFish, kFish, kFish, kFish, kFish, kFish, kFish};
  FakeBuilding other;
  other.id = 2;
  other.stock = {kMelon};
  player->Take(MakeItem(kShrimp));
  player->Take(MakeItem(kShrimp));
  player->Take(farm);
  EXPECT_EQ(Stack().size(), 3u);
  Tick(0.125, kStep);
  player->Take(farm);
  EXPECT_EQ(Stack().size(), 3u) << "exactly the interval is not enough";
  player->Take(other);
  EXPECT_EQ(Stack().size(), 4u) << "another building gives at once";
  Tick(kStep, kStep);
  player->Take(farm);
  EXPECT_EQ(Stack().size(), 5u);
  // A full second rules out the interval, so only the full stack can explain the refusal that
  // follows.
  Tick(1, kStep);
  int calls = farm.takeCalls;
  player->Take(farm);
  EXPECT_EQ(Stack().size(), 5u);
  EXPECT_EQ(farm.takeCalls, calls) << "a full stack asks nothing";
  EXPECT_EQ(Stack(), (std::vector<int>{kShrimp, kShrimp, kFish, kMelon, kFish}));
}

// The first take finds nothing but is still remembered. One step later the farm has a fish, yet
// 1/64 s is less than 0.125 s, so the take is refused.
TEST_F(PlayerTest, EmptyBuildingStillStartsAnInterval) {
  FakeBuilding farm;
  farm.interval = 0.125f;
  player->Take(farm);
  farm.stock = {kFish};
  Tick(kStep, kStep);
  player->Take(farm);
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(sounds.empty()) << "nothing taken, no sound";
}

// The building is asked once for each of the five free places, so two calls bring an item and
// three come back empty. Stock is handed out from its end, which puts the fish at the bottom and
// makes the melon the last one taken.
TEST_F(PlayerTest, MultiItemTakeRunningOutAddsWhatItGaveWithOnePulse) {
  FakeBuilding pile;
  pile.onlyTakeOne = false;
  pile.stock = {kMelon, kFish};
  player->Take(pile);
  EXPECT_EQ(Stack(), (std::vector<int>{kFish, kMelon}));
  EXPECT_EQ(pile.takeCalls, 5);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0], (std::pair<int, std::string>{3, "Scene"}));
  ASSERT_EQ(handbook.size(), 1u);
  EXPECT_EQ(handbook[0], (std::pair<HandbookUnlock, int>{HandbookUnlock::Get, kMelon})) << "the last item taken";
}

// The search runs down from the top: the shrimp is refused, so the melon below it goes. The shrimp
// then drops from 0.8 (fish 0.3 plus melon 0.5) to 0.3, because the remaining items are laid out
// again.
TEST_F(PlayerTest, SingleItemPutHandsOverTheTopMostAcceptedItem) {
  for (int id : {kFish, kMelon, kShrimp}) player->Take(MakeItem(id));
  FakeBuilding kitchen;
  kitchen.interval = 0.125f;
  kitchen.accepts = [](const Item& i) { return i.ItemId != kShrimp; };
  player->Put(kitchen);
  EXPECT_EQ(Stack(), (std::vector<int>{kFish, kShrimp})) << "the refused top item stays on top";
  ASSERT_EQ(kitchen.received.size(), 1u);
  EXPECT_EQ(kitchen.received[0]->ItemId, kMelon);
  EXPECT_EQ(kitchen.putSounds, 1);
  EXPECT_NEAR(player->GetAllItems()[1]->go->transform().localPosition().y, 0.3f, 1e-6f) << "re-laid";
  player->Put(kitchen);
  EXPECT_EQ(kitchen.received.size(), 1u) << "within the interval";
}

// The last put comes 0.28125 s after the first but only 0.03125 s after the empty one. It succeeds
// only because the empty put was not remembered; otherwise the 0.125 s interval would refuse it.
TEST_F(PlayerTest, PutWithAnEmptyStackStartsNoInterval) {
  FakeBuilding kitchen;
  kitchen.interval = 0.125f;
  player->Take(MakeItem(kFish));
  player->Put(kitchen);
  Tick(0.25, kStep);
  player->Put(kitchen);  // nothing carried: not remembered
  player->Take(MakeItem(kFish));
  Tick(2 * kStep, kStep);
  player->Put(kitchen);
  EXPECT_EQ(kitchen.received.size(), 2u);
}

// A refused item does not end the pass: big fish, shrimp and fish go in that order, and the melon
// stays. The afterPut hook is told that a big fish was among them.
TEST_F(PlayerTest, MultiItemPutOffersEveryItemFromTheTop) {
  for (int id : {kFish, kMelon, kShrimp, kBigFish}) player->Take(MakeItem(id));
  FakeBuilding bin;
  bin.onlyTakeOne = false;
  bin.accepts = [](const Item& i) { return i.ItemId != kMelon; };
  bool bigFish = false;
  CharacterWorld::Current().afterPut = [&](Player&, IRoleBuilding&, bool big) { bigFish = big; };
  player->Put(bin);
  EXPECT_EQ(Stack(), (std::vector<int>{kMelon}));
  ASSERT_EQ(bin.received.size(), 3u);
  EXPECT_EQ(bin.received[0]->ItemId, kBigFish);
  EXPECT_TRUE(bigFish);
}

// Two conditions block charging in turn. First the station does, until Move clears it; then the
// movement itself does, until StopMove.
TEST_F(PlayerTest, OneFrameOfStickMovementReleasesTheStation) {
  FakeStation station;
  player->ChargedManager = &station;
  player->StopMove();
  EXPECT_EQ(station.clears, 0) << "standing keeps the station";
  EXPECT_FALSE(player->CanCharged()) << "busy at a station";
  engine.Frame(1.0 / 60);
  player->Move({0, 1});
  EXPECT_EQ(station.clears, 1);
  EXPECT_EQ(player->ChargedManager, nullptr);
  EXPECT_TRUE(player->IsMove);
  EXPECT_FALSE(player->CanCharged()) << "not before the stick is released";
  player->StopMove();
  EXPECT_TRUE(player->CanCharged());
}

// Sixty frames of 1/60 s make one second, so the player covers about 5 units. Were the stick's
// length of 0.2 used as a factor, it would be about 1.
TEST_F(PlayerTest, MoveRunsAtFullSpeedFacingTheStick) {
  engine::Vec3 start = player->GetRoot()->position();
  for (int i = 0; i < 60; ++i) {
    engine.Frame(1.0 / 60);
    player->Move({0.2f, 0});  // the stick's length is ignored
  }
  engine::Vec3 end = player->GetRoot()->position();
  EXPECT_NEAR(end.x - start.x, 5.0f, 0.1f);
  EXPECT_NEAR(end.z, start.z, 1e-3f);
  engine::Vec3 facing = player->ModelTransform()->forward();
  EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
  EXPECT_EQ(player->GetCurrentActionName(), "Run");
}

// Here the chase begins from Move alone, so no net exists, whereas StartCapture does create one.
TEST_F(PlayerTest, LeavingAStationWhileAThiefHoldsTheMoneyStartsTheChaseWithoutANet) {
  thiefHoldsMoney = true;
  player->Move({1, 0});
  EXPECT_TRUE(player->IsCapturing());
  EXPECT_EQ(player->Net(), nullptr);
  EXPECT_FALSE(player->CanCharged());
}

// Positions and heights are recorded before the switch, because the old model goes back to its
// pool and everything attached to the player has to move to the new one.
TEST_F(PlayerTest, SwitchModelKeepsTheStackAndTheAnimation) {
  for (int id : {kFish, kShrimp, kMelon}) player->Take(MakeItem(id));
  player->PlayAction("Run", false);
  engine::GameObject* oldModel = player->Model();
  engine::Vec3 pos = player->GetRoot()->position();
  std::vector<float> heights;
  for (const ItemPtr& i : player->GetAllItems()) heights.push_back(i->go->transform().localPosition().y);
  player->SwitchModel("Chef_Sailor");
  engine::GameObject* model = player->Model();
  ASSERT_NE(model, oldModel);
  EXPECT_EQ(model->name(), "Chef_Sailor");
  EXPECT_EQ(player->PrefabName, "Chef_Sailor");
  EXPECT_EQ(LinkRole::RoleOf(model), player.get());
  EXPECT_EQ(LinkRole::RoleOf(oldModel), nullptr);
  EXPECT_EQ(oldModel->transform().parent(), &poolRoot->transform());
  EXPECT_TRUE(engine::NearlyEqual(player->GetRoot()->position(), pos));
  ASSERT_EQ(player->GetAllItems().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    engine::Transform& t = player->GetAllItems()[i]->go->transform();
    EXPECT_EQ(t.parent(), player->GetAttachPoint());
    EXPECT_FLOAT_EQ(t.localPosition().y, heights[i]);
  }
  EXPECT_EQ(player->GetAnimator()->currentState(), "HugRun");
  EXPECT_EQ(player->RepelEffect()->transform().parent()->gameObject().name(), "BoneRepel");
  // Being under the world root shows that the effect did not travel into the pool with the old
  // model.
  EXPECT_EQ(player->RepelEffect()->transform().root(), &world->transform());
  ASSERT_TRUE(player->ResetEffect);
  EXPECT_EQ(player->ResetEffect->transform().parent(), &model->transform());
  EXPECT_EQ(huds.owners.back(), model) << "the same marker follows the new model";
  EXPECT_EQ(huds.made.size(), 1u);
  // Asking for the current skin again must not swap the model, so the pointer is compared and not
  // just the name.
  player->SwitchModel("Chef_Sailor");
  EXPECT_EQ(player->Model(), model) << "the same skin changes nothing";
}

// Both modes run on the same player, so each pass has to end its mode completely or the next one
// would start from a wrong state. The shrimp carried from the start shows that the stack is
// neither added to nor emptied.
TEST_F(PlayerTest, ModesStopTakingAndPutting) {
  FakeBuilding farm;
  farm.stock = {kFish};
  player->Take(MakeItem(kShrimp));
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode);
    if (mode == 0) player->StartCapture();
    else player->SetDeinsectization();
    Tick(1, kStep);
    player->Take(farm);
    player->Put(farm);
    EXPECT_EQ(farm.takeCalls, 0);
    EXPECT_TRUE(farm.received.empty());
    ItemPtr melon = MakeItem(kMelon);
    // Read after the melon has been given its model, so the model coming back shows as exactly one
    // more.
    size_t idle = Idle("Melon");
    player->Take(melon);
    EXPECT_EQ(Stack(), (std::vector<int>{kShrimp}));
    EXPECT_EQ(Idle("Melon"), idle + 1) << "a refused item's model goes back to its pool";
    if (mode == 0) {
      EXPECT_FALSE(player->CanCharged());
      EXPECT_FALSE(player->GetAttachPoint()->gameObject().activeSelf());
      player->EndCatch();
      player->EndCapture();
    } else {
      player->EndDeinsectization();
    }
    EXPECT_TRUE(player->GetAttachPoint()->gameObject().activeSelf());
  }
}

// The thief stands at z = 6 straight ahead of the player at z = 2, so facing it means a forward z
// of 1. Once CatchThielf has started the grab, Move must neither shift nor turn the player.
TEST_F(PlayerTest, NetGrabHoldsThePlayerUntilReleased) {
  FakeThief thief;
  thief.root = engine::GameObject::Create("Thief");
  thief.root->transform().SetPosition({1, 0, 6});
  player->StartCapture();
  ASSERT_TRUE(player->Net());
  EXPECT_EQ(player->Net()->transform().parent(), player->ModelTransform());
  EXPECT_TRUE(engine::NearlyEqual(player->Net()->transform().localPosition(), {0, 0.1f, 1}));
  EXPECT_EQ(player->GetCurrentActionName(), "CaptureIdle");
  player->CatchThielf(thief);
  EXPECT_EQ(thief.caught, 1);
  EXPECT_EQ(player->GetCurrentActionName(), "Capturing");
  engine::Vec3 at = player->GetRoot()->position();
  player->Move({1, 0});
  EXPECT_TRUE(engine::NearlyEqual(player->GetRoot()->position(), at)) << "held during the grab";
  EXPECT_NEAR(player->ModelTransform()->forward().z, 1.0f, 1e-3f) << "facing the thief";
  size_t idle = Idle("Catch");
  // The grab is ended before the capture mode; after that the net is back in its pool and Net() is
  // null.
  player->SetCatching(false);
  player->EndCatch();
  player->EndCapture();
  EXPECT_EQ(Idle("Catch"), idle + 1);
  EXPECT_EQ(player->Net(), nullptr);
  EXPECT_FALSE(player->IsCapturing());
}

// The insecticide flag is read at each swing: with it the repel effect replaces the swatter and
// sound 44 plays, without it the bare swatter swings with sound 43.
TEST_F(PlayerTest, SwatterSwingsLockAndShowTheInsecticide) {
  player->SetDeinsectization();
  engine::GameObject* swatter = player->Swatter();
  ASSERT_TRUE(swatter);
  player->SetDeinsectization();
  EXPECT_EQ(player->Swatter(), swatter) << "one swatter only";
  insecticide = true;
  player->Deinsectization();
  EXPECT_EQ(player->GetCurrentActionName(), "Disinsection");
  EXPECT_TRUE(player->RepelEffect()->activeSelf());
  EXPECT_FALSE(swatter->activeSelf());
  EXPECT_EQ(sounds.back(), (std::pair<int, std::string>{44, "Scene"}));
  player->SetActiveAttach(true);
  EXPECT_FALSE(player->GetAttachPoint()->gameObject().activeSelf()) << "ignored during the swing";
  engine::Vec3 at = player->GetRoot()->position();
  player->Move({1, 0});
  EXPECT_TRUE(engine::NearlyEqual(player->GetRoot()->position(), at));
  // Just longer than the lock of about 1.33 s, so the swing has ended and the effect and the
  // swatter have changed places again.
  Tick(1.34);
  EXPECT_FALSE(player->IsCatching());
  EXPECT_FALSE(player->RepelEffect()->activeSelf());
  EXPECT_TRUE(swatter->activeSelf());
  insecticide = false;
  player->Deinsectization();
  EXPECT_EQ(player->GetCurrentActionName(), "InsectCatching");
  EXPECT_EQ(sounds.back(), (std::pair<int, std::string>{43, "Scene"}));
  player->EndDeinsectization();
  player->SetDeinsectization();
  EXPECT_NE(player->Swatter(), nullptr);
}

// The second round plays the same animation as the first, so a lock that depended on the
// animation's name changing would never be released.
TEST_F(PlayerTest, TwoSwingsInARowEachReleaseTheChef) {
  player->SetDeinsectization();
  for (int swing = 0; swing < 2; ++swing) {
    SCOPED_TRACE(swing);
    player->Deinsectization();
    EXPECT_TRUE(player->IsCatching());
    player->Deinsectization();  // mid-swing: not a second swing
    Tick(1.34);
    EXPECT_FALSE(player->IsCatching()) << "the same swing animation again still ends its lock";
    EXPECT_TRUE(player->Swatter()->activeSelf());
  }
}

// The swing starts a timer that would later act on the player. Destroy must remove exactly that
// one, and the final two seconds run past the moment when it would have fired.
TEST_F(PlayerTest, DestroyDuringTheLockCancelsItsTimer) {
  player->StartCapture();
  player->PlayAction("Capturing");
  size_t timers = TimerManager::Instance().TimerCount();
  EXPECT_GE(timers, 1u);
  size_t idle = Idle("Repel_Effect");
  player->Destroy();
  EXPECT_EQ(TimerManager::Instance().TimerCount(), timers - 1);
  EXPECT_EQ(Idle("Repel_Effect"), idle + 1);
  EXPECT_EQ(huds.made.at(0)->shuts, 1);
  player.reset();
  Tick(2);
}

// Passing a zero position leaves oriPos at the start point, where the player stands; any other
// value here is stored as given.
TEST_F(PlayerTest, SavePosAndSwitchPos) {
  player->SavePos({});
  EXPECT_TRUE(engine::NearlyEqual(player->oriPos, {1, 0, 2}));
  player->SavePos({3, 0, 3});
  EXPECT_TRUE(engine::NearlyEqual(player->oriPos, {3, 0, 3}));
  player->SwitchPos({-2, 0, 4}, false);
  EXPECT_TRUE(engine::NearlyEqual(player->GetRoot()->position(), {-2, 0, 4}));
  EXPECT_TRUE(player->Model()->activeSelf());
}

}  // namespace
}  // namespace game::testing
