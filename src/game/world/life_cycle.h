#pragma once
// The contract of the scene managers: made once, re-initialised at every scene entry, ticked by the
// scene each frame and emptied at exit.

namespace game {

class ILifeCycle {
 public:
  virtual ~ILifeCycle() = default;
  virtual void Init() = 0;
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  virtual void Shut() = 0;
};

}  // namespace game
