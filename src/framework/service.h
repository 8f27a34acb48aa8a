#pragma once
// A framework service run by the framework root once a frame, in a fixed order of priorities.
namespace fw {

// Lower runs earlier. The root's order: events, pools, resources, scenes, state machines, the other
// services (forms among them), and the procedures last.
enum class ServiceOrder : int {
  Event = 0,
  ObjectPool = 10,
  Resource = 20,
  Scene = 30,
  Fsm = 40,
  Other = 50,
  UI = 60,
  Procedure = 100,
};

class Service {
 public:
  virtual ~Service() = default;
  virtual ServiceOrder Order() const = 0;
  // `elapse` is the frame's scaled time, `realElapse` its real time, in seconds.
  virtual void Update(double /*elapse*/, double /*realElapse*/) {}
  virtual void Shutdown() {}
};

}  // namespace fw
