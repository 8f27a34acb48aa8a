#pragma once
// Keeps the running routines and resumes them at their points of the frame.
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Component;

class RoutineRunner {
 public:
  ~RoutineRunner();
  // Runs the routine at once up to its first wait.
  RoutineId Start(Component* host, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* host);
  bool IsRunning(RoutineId id) const;
  size_t Count() const;

  // Frame step 6: next-frame, time and predicate waits. Frame step 8: end-of-frame waits.
  void ResumeFrameWaits();
  void ResumeEndOfFrame();

 private:
  enum class Phase { Now, Frame, EndOfFrame };
  struct Entry {
    RoutineId id;
    Handle<Component> host;
    const Component* hostRaw;
    Routine::Handle h;
    bool stopped = false;
    bool running = false;
  };
  // Resumes the innermost routine if its wait is over; true when the whole chain has finished.
  bool Advance(Routine::Handle h, Phase phase);
  bool Ready(Routine::promise_type& p, Phase phase) const;
  void RunPhase(Phase phase);
  void Sweep();

  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
