#pragma once
// A placeholder for a pad play (stage show, sunbathing, fireworks) whose own component is not
// built yet. It installs the pad's start action; a start hides the pad, waits the play row's
// Duration and hands the pad back as the real play would (the stage shows it with its cool-down,
// sunbathing and fireworks go to the hidden pause). It grants nothing. Delete it, with its
// "StandInPlay" entry in the scene file, when the real play lands.
#include "engine/component.h"
#include "engine/object.h"

namespace game {

class TrrigerBehaiver;

class StandInPlay : public engine::Component {
 public:
  static constexpr int kStageRow = 6;
  int PlayId = kStageRow;  // the special-play row: 6 stage show, 4 sunbathing, 5 fireworks

  StandInPlay() = default;
  StandInPlay(const StandInPlay& other) : engine::Component(other), PlayId(other.PlayId) {}

  void Awake() override;
  void Update() override;

  bool Running() const { return _left >= 0; }
  void Tick(float dt);

 private:
  void Begin();
  void End();

  engine::Handle<TrrigerBehaiver> _pad;
  float _left = -1;
};

void RegisterStandInPlay();

}  // namespace game
