#pragma once
// A line of places where customers wait their turn: the hall queue and each register's queue.
#include <list>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace game {

// What the queue needs of a waiting customer: its place lives on its current goal.
class IWaitAreaMember {
 public:
  virtual ~IWaitAreaMember() = default;
  // Sets the current goal's WaitIndex; a customer without a current goal ignores it.
  virtual void SetWaitIndex(int index) = 0;
  virtual bool NeedStepForward() const = 0;
  virtual void SetNeedStepForward(bool value) = 0;
};

class WaitArea : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Transform>> Points;  // place 0 is the head

  bool IsAllBusy() const;
  // -1 when full, else the place after the last customer.
  int GetFreePointIndex() const;
  // False when the place does not exist or every place is taken: two customers sent to the last
  // place both arrive, and the second must wait rather than stand past the end of the line.
  bool Occupy(int index, IWaitAreaMember* customer);
  bool IsLineHead(const IWaitAreaMember* customer) const;
  // The head leaves; everybody behind moves up one place.
  void Leave();
  // A customer leaving the scene from anywhere in the line (destroyed, say) must not stay in it.
  void Forget(const IWaitAreaMember* customer);

  int Count() const { return static_cast<int>(_line.size()); }

 private:
  std::list<IWaitAreaMember*> _line;
};

}  // namespace game
