#pragma once
// The seam between the special-play flows and the play objects they bring up. A flow never knows
// an activity's class: it finds the component on the play object that implements IPlayActivity
// and calls the one operation it needs. An activity component derives from engine::Component and
// from IPlayActivity and overrides only what its play offers:
//
//   class WineBucket : public engine::Component, public IPlayActivity {
//     void PlayAction(const std::string& state) override;   // "Fat_Opened" / "Fat_Open"
//   };
//
//   PlayAction      the wine bucket: the animation state its reveal plays
//   ShowTradePoint  the beef and chicken stalls: put up the stall's pay pad
//   UnlockWonder    the wonders: the paid wonder unlocks (after the camera reached it)
//
// An object without such a component is still shown; the flow logs once that the activity is not
// built (FindPlayActivity answers null).
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class IPlayActivity {
 public:
  virtual ~IPlayActivity() = default;
  virtual void PlayAction(const std::string& /*stateName*/) {}
  virtual void ShowTradePoint() {}
  virtual void UnlockWonder() {}
};

// The first live component of `go` that implements the seam; null for none or a null object.
IPlayActivity* FindPlayActivity(engine::GameObject* go);

}  // namespace game
