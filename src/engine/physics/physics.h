#pragma once
// Trigger volumes, character controllers and ray casts, stepped after every fixed update.
namespace engine {

class Physics {
 public:
  virtual ~Physics() = default;
  // The trigger pass after one fixed step of `dt` scaled seconds.
  void Step(double dt);
  // Length in scaled seconds of the fixed step being run.
  static double StepTime();

  int stepCount() const { return stepCount_; }

 private:
  int stepCount_ = 0;
  static double stepTime_;
};

}  // namespace engine
