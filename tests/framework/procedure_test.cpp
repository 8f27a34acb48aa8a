/*
 * Tests how the procedure component creates procedures from registered type names, initialises
 * them, enters the entrance procedure at the end of the first frame and changes between them on
 * request. The procedures write to the fixture's log through a global pointer, and the order of
 * entries is what the tests compare. Types are registered and the name fields filled in before the
 * first frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "framework/core/base_component.h"
#include "framework/core/framework_root.h"
#include "framework/procedure/procedure_component.h"

namespace {

// Set only between SetUp and TearDown. The procedures use it unchecked, so none of their callbacks
// may run outside that span.
std::vector<std::string>* gLog = nullptr;

struct Second;

struct First : fw::ProcedureBase {
  void OnInit(fw::ProcedureOwner&) override { gLog->push_back("First.init"); }
  void OnEnter(fw::ProcedureOwner&) override { gLog->push_back("First.enter"); }
  void OnUpdate(fw::ProcedureOwner& owner, double, double) override;
};

struct Second : fw::ProcedureBase {
  void OnInit(fw::ProcedureOwner&) override { gLog->push_back("Second.init"); }
  void OnEnter(fw::ProcedureOwner& owner) override {
    // Reads the number that First stored on the shared owner, which shows that such data survives
    // the change.
    gLog->push_back("Second.enter " + std::to_string(owner.GetInt("NextSceneId")));
  }
  void OnLeave(fw::ProcedureOwner&, bool shutdown) override {
    gLog->push_back(shutdown ? "Second.leave(shutdown)" : "Second.leave");
  }
};

void First::OnUpdate(fw::ProcedureOwner& owner, double, double) {
  gLog->push_back("First.update");
  // Stored before the change is asked for, since Second reads it on entering.
  owner.SetInt("NextSceneId", 3);
  // Asked twice in one update (and again by a late callback): one change.
  ChangeProcedure<Second>(owner);
  ChangeProcedure<Second>(owner);
}

struct ProcedureTest : ::testing::Test {
  std::vector<std::string> log;
  engine::Engine engine;
  fw::ProcedureComponent* procedures = nullptr;
  void SetUp() override {
    gLog = &log;
    fw::ProcedureComponent::RegisterProcedureType("test::First", [] { return std::make_unique<First>(); });
    fw::ProcedureComponent::RegisterProcedureType("test::Second", [] { return std::make_unique<Second>(); });
    auto* root = engine::GameObject::Create("GameFramework");
    root->AddComponent<fw::FrameworkRoot>();
    procedures = root->AddComponent<fw::ProcedureComponent>();
  }
  void TearDown() override {
    // Sent while gLog is still set, because a procedure that is left here writes to the log.
    engine.SendApplicationQuit();
    gLog = nullptr;
  }
};

TEST_F(ProcedureTest, InitInTheFirstFrameEntranceAtItsEnd) {
  procedures->availableProcedureTypeNames = {"test::First", "test::Second"};
  procedures->entranceProcedureTypeName = "test::First";
  // Records from an ordinary component's Update whether a procedure is current, which places the
  // entrance within the frame.
  struct Probe : engine::Component {
    fw::ProcedureComponent* procedures;
    std::vector<std::string>* log;
    void Update() override {
      log->push_back(procedures->CurrentProcedure() ? "probe: current" : "probe: none");
    }
  };
  auto* probe = engine::GameObject::Create("probe")->AddComponent<Probe>();
  // Filled in before the first frame, as Update dereferences both pointers.
  probe->procedures = procedures;
  probe->log = &log;
  engine.Frame(0.1);
  // Every procedure is initialised first, in the order of the names. The probe still sees none
  // current, and First is entered after it.
  EXPECT_EQ(log, (std::vector<std::string>{"First.init", "Second.init", "probe: none", "First.enter"}));
  EXPECT_NE(procedures->CurrentProcedureAs<First>(), nullptr);
  EXPECT_EQ(procedures->CurrentProcedureAs<Second>(), nullptr);

  log.clear();
  engine.Frame(0.1);
  // Two requests in one update give a single entry into Second, with the stored 3. First does not
  // override OnLeave, so its leaving adds no entry.
  EXPECT_EQ(log, (std::vector<std::string>{"First.update", "Second.enter 3", "probe: current"}));
  EXPECT_NE(procedures->CurrentProcedureAs<Second>(), nullptr);

  log.clear();
  engine.SendApplicationQuit();
  EXPECT_EQ(log, (std::vector<std::string>{"Second.leave(shutdown)"}));
}

TEST_F(ProcedureTest, UnknownProcedureTypeStopsWithAnError) {
  // One unknown name is enough to stop the start, although the entrance procedure itself is
  // registered.
  procedures->availableProcedureTypeNames = {"test::First", "test::Nope"};
  procedures->entranceProcedureTypeName = "test::First";
  engine::LogCapture capture;
  engine.Frame(0.1);
  // A normal start would have entered First by the end of the first frame; the second frame shows
  // that nothing starts late either.
  engine.Frame(0.1);
  EXPECT_FALSE(procedures->IsReady());
  EXPECT_EQ(procedures->CurrentProcedure(), nullptr);
  EXPECT_TRUE(capture.Contains("procedure type 'test::Nope' is not registered"));
}

TEST(BaseComponentTest, GameSpeedIsTheEngineTimeScale) {
  engine::Engine engine;
  auto* base = engine::GameObject::Create("GameFramework")->AddComponent<fw::BaseComponent>();
  base->SetGameSpeed(4);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 4);
  // Changed behind the component's back: it must report 2, not the 4 it was given, so it may not
  // keep a copy of its own.
  engine.SetTimeScale(2);
  EXPECT_DOUBLE_EQ(base->GameSpeed(), 2);
}

}  // namespace
