#pragma once
// The gate to the next street: hidden until an unlock opens it, pointed at by a guide bubble while
// shown, and used once: walking the player into it closes it for good and opens the transition
// screen that switches to the target scene.
#include "engine/component.h"

namespace game {

class Game;
class Scene;

class SceneSwitch : public engine::Component {
 public:
  static constexpr const char* kGuideIcon = "Icon/pelm_car_guide";

  int SwitchSceneID = 2;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Shows or hides the gate and stores it open or closed for this scene.
  void SetSwitch(bool on);
  bool IsOpen() const { return _switch; }
  int BubbleId() const { return bubbleId; }

 private:
  int SceneIdOfGate() const;

  Game* _game = nullptr;
  Scene* _scene = nullptr;
  int bubbleId = -1;
  bool _switch = false;
};

}  // namespace game
