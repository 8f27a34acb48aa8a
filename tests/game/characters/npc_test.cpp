/*
 * Checks characters from three sides: their queue of goals, the state machine behind their AI, and
 * the shipped models they load. An agent asks its owner for a list of state names, builds a
 * machine in the state machine service under a name made from the character's id, and enters the
 * first state when started. The service's count shows whether a machine was built or left behind.
 * Most tests run on the shared street fixture, while the goal tests need only an engine.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/animator.h"
#include "engine/scene_file.h"
#include "engine/transform.h"
#include "game/characters/follow_target.h"
#include "framework/core/framework_root.h"
#include "framework/fsm/fsm_component.h"
#include "game/characters/npc.h"
#include "npc_test_support.h"

namespace game::testing {
namespace {

// Adds nothing to Npc, so the goal tests see the base behaviour alone.
struct Plain : Npc {
  Plain() : Npc(1) {}
};

struct Listed : Npc {
  // Unset means the character has no list at all; a test fills it to choose the states.
  std::optional<std::vector<std::string>> names;
  Listed() : Npc(1) {}
  std::optional<std::vector<std::string>> GetStateNames() override { return names; }
};

GoalPtr G(int id) {
  auto g = std::make_shared<Goal>();
  g->BuildingId = id;
  return g;
}

TEST(NpcGoals, FirstInFirstOut) {
  engine::Engine engine;
  Plain npc;
  EXPECT_EQ(npc.CurrentGoal(), nullptr);
  // Popping and counting on an empty list must do nothing rather than fail.
  npc.PopGoal();
  npc.AddGoalCompeleteNum();
  EXPECT_FALSE(npc.NextGoal()) << "empty list";

  npc.PushGoal(G(1));
  npc.PushGoal(G(2));
  EXPECT_EQ(npc.CurrentGoal()->BuildingId, 1) << "a push does not change the current goal";
  npc.AddGoalCompeleteNum();
  EXPECT_EQ(npc.CurrentGoal()->CompeleteNum, 1);
  // NextGoal drops the front goal and tells whether another is left: goals 1 and 2 give true with
  // 2 in front, then false with none.
  EXPECT_TRUE(npc.NextGoal());
  EXPECT_EQ(npc.CurrentGoal()->BuildingId, 2);
  EXPECT_FALSE(npc.NextGoal()) << "the last goal popped";
  EXPECT_EQ(npc.CurrentGoal(), nullptr);

  npc.PushGoal(G(3));
  npc.PushGoal(G(4));
  // The front goal 3 goes and 5 joins at the back, so 4 moves up and becomes the current one.
  npc.ReplaceGoal(G(5));
  EXPECT_EQ(npc.CurrentGoal()->BuildingId, 4) << "a replacement queues behind other goals";
  EXPECT_FLOAT_EQ(npc.Speed(), 2);
}

TEST(NpcGoals, PositionBeforeTheModelDoesNothing) {
  engine::Engine engine;
  Plain npc;
  // There is no root to move before the model is loaded, so both calls have to pass without
  // effect.
  npc.SetPosition({1, 2, 3});
  npc.SetForward({1, 0, 0});
  EXPECT_EQ(npc.GetRoot(), nullptr);
}

using NpcAgent = NpcStreet;

TEST_F(NpcAgent, MachineIsNamedBySidAndStatesByFullName) {
  AddTable(40001, 1);
  Customer* a = Spawn();
  Customer* b = Spawn();
  ASSERT_TRUE(a && b);
  EXPECT_NE(fsm->GetFsm<AIAgent>("AIAgent" + std::to_string(a->Sid)), nullptr);
  EXPECT_NE(fsm->GetFsm<AIAgent>("AIAgent" + std::to_string(b->Sid)), nullptr);
  EXPECT_EQ(a->GetAI()->Machine()->Name(), "AIAgent" + std::to_string(a->Sid));
  EXPECT_EQ(a->GetAI()->GetStateName(), "VornhaleGames.WalkState");
  std::vector<std::string> want = {"VornhaleGames.WalkState", "VornhaleGames.SitState",
                                   "VornhaleGames.LineUpState", "VornhaleGames.DisapperState"};
  EXPECT_EQ(*a->GetStateNames(), want);
  // Shared state objects would let one character's progress overwrite another's.
  EXPECT_NE(a->GetAI()->Machine()->CurrentState(), b->GetAI()->Machine()->CurrentState())
      << "every character has its own state objects";
}

TEST_F(NpcAgent, ACustomerCountsFromCreationWithAnEmptyStateName) {
  auto c = std::make_unique<Customer>(1);
  ASSERT_TRUE(c->GetAI());
  // The agent exists from construction, but its machine does not yet, and the name is then empty.
  // A check that leaves out customers in DisapperState therefore still counts this one.
  EXPECT_EQ(c->GetAI()->GetStateName(), "");
  EXPECT_NE(c->GetAI()->GetStateName(), "VornhaleGames.DisapperState");
}

TEST_F(NpcAgent, BadOwnersAndListsBuildNoMachine) {
  engine::LogCapture log;
  AIAgent agent;
  // Without an owner there is nobody to ask for states, so the agent logs and stays without a
  // machine.
  agent.Init(7, nullptr);
  EXPECT_TRUE(log.Contains("AI Owner is null!!!!"));
  EXPECT_EQ(agent.Machine(), nullptr);

  Listed none;
  AIAgent a2;
  a2.Init(8, &none);
  a2.Start();
  EXPECT_TRUE(log.Contains("stateNames is null!"));
  EXPECT_EQ(a2.Machine(), nullptr);
  EXPECT_EQ(a2.GetStateName(), "");

  Listed unknown;
  // One good name does not save the list: a single unknown state means no machine at all, not one
  // with a state missing.
  unknown.names = std::vector<std::string>{"VornhaleGames.WalkState", "VornhaleGames.NoSuchState"};
  AIAgent a3;
  a3.Init(9, &unknown);
  EXPECT_EQ(a3.Machine(), nullptr);
  EXPECT_TRUE(log.Contains("VornhaleGames.NoSuchState"));
  // None of the three failed attempts may leave a machine behind in the service.
  EXPECT_EQ(fsm->Count(), 0u);
}

TEST_F(NpcAgent, AgentsPauseAndDestroyTheirMachine) {
  Listed npc;
  npc.names = std::vector<std::string>{"VornhaleGames.DisapperState"};
  AIAgent agent;
  agent.Init(42, &npc);
  ASSERT_NE(agent.Machine(), nullptr);
  agent.Start();
  EXPECT_EQ(agent.GetStateName(), "VornhaleGames.DisapperState");
  agent.Paused(true);
  EXPECT_TRUE(agent.Machine()->IsPaused());
  agent.Paused(false);
  // Removes the machine from the service as well, and the agent then reports an empty state name,
  // as it did before Init.
  agent.StopAndDstroy();
  EXPECT_EQ(agent.Machine(), nullptr);
  EXPECT_EQ(agent.GetStateName(), "");
  EXPECT_EQ(fsm->Count(), 0u);
}

TEST_F(NpcAgent, AModelWithoutModelChildNeverStartsTheMachine) {
  auto t = engine::GameObject::CreateDetached("NoModel");
  MakePool("NoModel", std::move(t));
  engine::LogCapture log;
  Listed npc;
  npc.names = std::vector<std::string>{"VornhaleGames.WalkState"};
  npc.PrefabName = "NoModel";
  // The template is a bare object without a Model child, so loading logs that and never gets as
  // far as building the machine, although the state list is good.
  npc.LoadModel();
  EXPECT_EQ(npc.GetAI()->Machine(), nullptr);
  EXPECT_TRUE(log.Contains("has no child 'Model'"));
  npc.Destroy();
}

TEST_F(NpcAgent, DroppingACharacterWithoutDestroyStopsItsMachine) {
  AddTable(40001, 1);
  Customer* c = Spawn();
  ASSERT_EQ(fsm->Count(), 1u);
  // Drops the customers without calling Destroy, so their machines must go with them; c points at
  // nothing usable from here on.
  npcs.clear();
  EXPECT_EQ(fsm->Count(), 0u);
  (void)c;
  Tick(0.2);  // no machine runs on the dropped character
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Loads the real prefab files, so a renamed child, a lost animation or a missing agent shows up
// here and not in the middle of a game.
TEST_F(NpcAgent, ShippedLooksAndBubblesLoadAndWalk) {
  const std::string root = std::string(LADLE_SOURCE_DIR) + "/content/Assets/GameAssets/Prefabs/";
  for (const char* look : {"Guest_Man", "Guest_Woman", "Guest_Grandpa", "Guest_Kid", "Guest_Surfer", "Guest_Tourist",
                           "RichMan", "BigEater", "BigMan", "Staff_Carrier", "Staff_Cashier", "Staff_Cleaner",
                           "Staff_Cook", "Staff_Fisher"}) {
    SCOPED_TRACE(look);
    std::string error;
    auto t = engine::SceneLoader::LoadTemplateFile(root + "Characters/" + look + ".json", error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->name(), look);
    EXPECT_TRUE(t->GetComponent<engine::NavMeshAgent>());
    engine::Transform* model = t->transform().Find("Model");
    ASSERT_TRUE(model);
    auto* anim = model->gameObject().GetComponent<engine::Animator>();
    ASSERT_TRUE(anim);
    // Each look needs the full set, since any of them may be asked to play these.
    for (const char* clip : {"Idle", "Walk", "Run", "SitIdle", "Rest", "HugIdle"}) EXPECT_TRUE(anim->HasState(clip)) << clip;
    EXPECT_TRUE(model->Find("ItemAttach"));
  }
  // Goes through the names the customer code itself uses, so an emotion added there without a
  // prefab fails this test.
  for (const char* bubble : Customer::kEmotionNames) {
    SCOPED_TRACE(bubble);
    std::string error;
    auto t = engine::SceneLoader::LoadTemplateFile(root + "Preload/" + bubble + ".json", error);
    ASSERT_TRUE(t) << error;
    EXPECT_TRUE(t->GetComponent<EmotionEntity>());
  }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST(NpcAgentShutdown, ACharacterOutlivingTheServiceFindsItsMachineGone) {
  // Declared outside the block so that it outlives the engine and the service created inside.
  std::unique_ptr<Customer> late;
  {
    engine::Engine engine;
    auto* root = engine::GameObject::Create("GameFramework");
    root->AddComponent<fw::FrameworkRoot>();
    auto* service = root->AddComponent<fw::FsmComponent>();
    NpcWorld w;
    w.fsm = [service] { return service; };
    NpcWorld::Current() = w;
    late = std::make_unique<Customer>(1);
    // Supplies a list of one state, which lets the machine be built without a model or a street.
    struct Names : Npc {
      Names() : Npc(1) {}
      std::optional<std::vector<std::string>> GetStateNames() override {
        return std::vector<std::string>{"VornhaleGames.DisapperState"};
      }
    } npc;
    late->GetAI()->Init(late->Sid, &npc);
    ASSERT_TRUE(late->GetAI()->Machine());
    // The service ends its machines first. The agent must notice and report none, not hold on to a
    // pointer to a machine that is gone.
    service->Shutdown();
    EXPECT_EQ(late->GetAI()->Machine(), nullptr);
    EXPECT_EQ(late->GetAI()->GetStateName(), "");
    // The local character dies at the end of this block, so the agent is pointed back at its real
    // owner before that.
    late->GetAI()->Owner = late.get();
  }
  // The machine is already gone, so Destroy has nothing left to stop.
  late->Destroy();  // after the engine and the service have gone
  late.reset();
}

}  // namespace
}  // namespace game::testing
