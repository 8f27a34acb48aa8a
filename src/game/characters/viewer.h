#pragma once
// A stage-show viewer: walks to its place in front of the stage and dances; the stage tells it
// (through State) to walk to the pay point and tip, or to leave. Its one state of its own is
// WatchState; it leaves through the customers' DisapperState.
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/characters/goal.h"
#include "game/characters/npc.h"
#include "game/characters/npc_ai_agent.h"

namespace engine {
class Component;
}

namespace game {

struct TBCharacterBase;
class Viewer;

// What a viewer needs of its show; the show component implements it.
class IViewerStage {
 public:
  virtual ~IViewerStage() = default;
  virtual void PushMoney(Viewer& viewer) = 0;
};

class Viewer : public Npc {
 public:
  static constexpr int kViewerId = 20901;
  enum : int { kWatch = 0, kTip = 1, kLeave = 2 };

  explicit Viewer(int id);

  bool NeedPushMoney = false;
  // The show, held weakly: a viewer may outlive the stage object (a scene left mid-show).
  engine::Handle<engine::Component> Stage;
  int State = kWatch;

  void OnLoadCompleted() override;
  std::optional<std::vector<std::string>> GetStateNames() override;
  IViewerStage* StageOwner() const;

 private:
  const TBCharacterBase* _row = nullptr;
};

class WatchState : public NpcState {
 public:
  static constexpr const char* kName = "VornhaleGames.WatchState";
  static constexpr float kStopDistance = 0.17f;
  static constexpr float kLeaveDelay = 1.0f;

  void OnEnter(NpcFsm& fsm) override;
  void OnUpdate(NpcFsm& fsm, double elapse, double realElapse) override;

  bool Watching() const { return _watching; }

 private:
  Viewer* _theOwer = nullptr;
  GoalPtr _theGoal;
  bool _watching = false;
  bool _discard = false;
  float _interval = 0;
};

// "Dancing" for a draw of 0, "Dancing02" otherwise.
const char* ViewerDance(int draw);

}  // namespace game
