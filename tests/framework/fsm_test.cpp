/*
 * Checks the state machine service by having two states write their callbacks to the owner's log,
 * which is then compared with the expected order. Engine frames drive the updates. Flags in the
 * owner make the idle state destroy its own machine, create another one, or change state, each
 * from inside its update. Owners are held by raw pointer and must outlive the machines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "framework/core/framework_root.h"
#include "framework/fsm/fsm_component.h"

namespace {

struct Walker {
  std::vector<std::string> log;
  fw::FsmComponent* service = nullptr;
  bool destroySelfInUpdate = false;
  bool spawnInUpdate = false;
};

struct Idle;
struct RunState;

struct Idle : fw::FsmState<Walker> {
  void OnInit(fw::Fsm<Walker>& f) override { f.Owner()->log.push_back("Idle.init"); }
  void OnEnter(fw::Fsm<Walker>& f) override { f.Owner()->log.push_back("Idle.enter"); }
  // Defined below RunState, because the body creates one and needs the complete type.
  void OnUpdate(fw::Fsm<Walker>& f, double, double) override;
  void OnLeave(fw::Fsm<Walker>& f, bool shutdown) override {
    // The flag tells a machine being destroyed from an ordinary change of state.
    f.Owner()->log.push_back(shutdown ? "Idle.leave(shutdown)" : "Idle.leave");
  }
  void OnDestroy(fw::Fsm<Walker>& f) override { f.Owner()->log.push_back("Idle.destroy"); }
};

// Overrides neither OnInit nor OnDestroy, so the expected logs hold no such entries for this
// state.
struct RunState : fw::FsmState<Walker> {
  void OnEnter(fw::Fsm<Walker>& f) override { f.Owner()->log.push_back("RunState.enter"); }
  void OnUpdate(fw::Fsm<Walker>& f, double, double) override { f.Owner()->log.push_back("RunState.update"); }
  void OnLeave(fw::Fsm<Walker>& f, bool shutdown) override {
    f.Owner()->log.push_back(shutdown ? "RunState.leave(shutdown)" : "RunState.leave");
  }
};

void Idle::OnUpdate(fw::Fsm<Walker>& f, double, double) {
  Walker* w = f.Owner();
  w->log.push_back("Idle.update");
  if (w->destroySelfInUpdate) {
    w->service->DestroyFsm(&f);
    // Goes through w, which the machine does not own; f is not touched again after its
    // destruction.
    w->log.push_back("after self destroy");
    return;
  }
  if (w->spawnInUpdate) {
    // Cleared so that the next update goes on to the state change and does not ask for a second
    // machine named "spawned".
    w->spawnInUpdate = false;
    std::vector<std::unique_ptr<fw::FsmState<Walker>>> states;
    states.push_back(std::make_unique<RunState>());
    // Shares the owner and thus the log. Start enters the state at once, while the service is
    // still in its update pass.
    w->service->CreateFsm<Walker>("spawned", w, std::move(states))->Start<RunState>();
    return;
  }
  // The change is complete when the call returns: leave and enter are logged before the next line
  // runs.
  ChangeState<RunState>(f);
  w->log.push_back("caller continues");
}

// Builds a new set on each call, because the machine takes ownership of the states it is given.
std::vector<std::unique_ptr<fw::FsmState<Walker>>> States() {
  std::vector<std::unique_ptr<fw::FsmState<Walker>>> s;
  s.push_back(std::make_unique<Idle>());
  s.push_back(std::make_unique<RunState>());
  return s;
}

struct FsmTest : ::testing::Test {
  Walker a, b, c;  // outlive the engine: its teardown still runs their machines' leave
  engine::Engine engine;
  fw::FsmComponent* service = nullptr;
  void SetUp() override {
    auto* root = engine::GameObject::Create("GameFramework");
    root->AddComponent<fw::FrameworkRoot>();
    service = root->AddComponent<fw::FsmComponent>();
  }
};

TEST_F(FsmTest, ChangeInsideUpdateIsSynchronous) {
  Walker& w = a;
  w.service = service;
  auto* fsm = service->CreateFsm<Walker>("walker", &w, States());
  ASSERT_NE(fsm, nullptr);
  EXPECT_EQ(service->CreateFsm<Walker>("walker", &w, States()), nullptr) << "names are unique per owner type";
  fsm->Start<Idle>();
  engine.Frame(0.1);
  // RunState is entered but not updated in this frame; its first update comes with a later one.
  std::vector<std::string> want = {"Idle.init", "Idle.enter", "Idle.update", "Idle.leave", "RunState.enter",
                                   "caller continues"};
  EXPECT_EQ(w.log, want);
  EXPECT_NE(fsm->GetState<RunState>(), nullptr);
  EXPECT_EQ(fsm->CurrentState(), fsm->GetState<RunState>());
  EXPECT_DOUBLE_EQ(fsm->CurrentStateTime(), 0);

  fsm->Pause();
  w.log.clear();
  engine.Frame(0.1);
  EXPECT_TRUE(w.log.empty());
  fsm->Resume();
  engine.Frame(0.1);
  EXPECT_EQ(w.log, std::vector<std::string>{"RunState.update"});

  fsm->SetInt("NextSceneId", 3);
  // 1 shifted left by 40 does not fit in 32 bits, so a narrowed value would fail the comparison.
  fsm->SetLong("Stamp", int64_t{1} << 40);
  EXPECT_EQ(fsm->GetInt("NextSceneId"), 3);
  EXPECT_EQ(fsm->GetLong("Stamp"), int64_t{1} << 40);
  EXPECT_EQ(fsm->GetInt("Stamp", -1), -1) << "other type gives the default";
  EXPECT_EQ(fsm->GetInt("missing", 7), 7);

  w.log.clear();
  EXPECT_TRUE(service->DestroyFsm<Walker>("walker"));
  // Only the current state is left, with the shutdown flag set; after that the states are
  // destroyed, of which only Idle logs it.
  EXPECT_EQ(w.log, (std::vector<std::string>{"RunState.leave(shutdown)", "Idle.destroy"}));
  EXPECT_FALSE(service->HasFsm<Walker>("walker"));
}

TEST_F(FsmTest, SelfDestroyAndCreateDuringThePass) {
  a.service = b.service = c.service = service;
  a.destroySelfInUpdate = true;
  b.spawnInUpdate = true;
  service->CreateFsm<Walker>("a", &a, States())->Start<Idle>();
  service->CreateFsm<Walker>("b", &b, States())->Start<Idle>();
  // Starts in RunState, so its update entry proves that its turn came after a was removed and a
  // machine was added in the same pass.
  service->CreateFsm<Walker>("c", &c, States())->Start<RunState>();
  engine.Frame(0.1);
  EXPECT_EQ(a.log.back(), "after self destroy");
  EXPECT_NE(std::find(a.log.begin(), a.log.end(), "Idle.leave(shutdown)"), a.log.end());
  EXPECT_EQ(c.log.back(), "RunState.update") << "a machine after the destroyed one still runs";
  EXPECT_FALSE(service->HasFsm<Walker>("a"));
  EXPECT_TRUE(service->HasFsm<Walker>("spawned"));
  // The machines of b and c plus the spawned one; that of a is gone.
  EXPECT_EQ(service->Count(), 3u);
  b.log.clear();
  engine.Frame(0.1);
  // The machine of b is still in Idle, as its last update returned early. The final entry comes
  // from the spawned machine, which writes to the same log.
  EXPECT_EQ(b.log, (std::vector<std::string>{"Idle.update", "Idle.leave", "RunState.enter", "caller continues",
                                             "RunState.update"}))
      << "the machine made during the last pass updates from this one on";
}

}  // namespace
