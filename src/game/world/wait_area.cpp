/*
 * Keeps waiting customers in order of arrival, where a customer's position in the list is also its
 * place index. The next free place therefore equals the number of customers, and no separate table
 * of taken places is needed.
 */
#include "game/world/wait_area.h"

#include "engine/log.h"

namespace game {

bool WaitArea::IsAllBusy() const { return _line.size() >= Points.size(); }

int WaitArea::GetFreePointIndex() const { return IsAllBusy() ? -1 : static_cast<int>(_line.size()); }

bool WaitArea::Occupy(int index, IWaitAreaMember* customer) {
  if (index < 0 || index >= static_cast<int>(Points.size())) {
    LOG_ERROR("index is out of range!");
    return false;
  }
  if (!customer || IsAllBusy()) return false;
  _line.push_back(customer);
  return true;
}

bool WaitArea::IsLineHead(const IWaitAreaMember* customer) const {
  if (_line.empty() || !customer) return false;
  // A head still walking up to place 0 does not count yet.
  return _line.front() == customer && !customer->NeedStepForward();
}

void WaitArea::Leave() {
  if (_line.empty()) return;
  _line.pop_front();
  int place = 0;
  for (IWaitAreaMember* c : _line) {
    c->SetWaitIndex(place++);
    c->SetNeedStepForward(true);
  }
}

void WaitArea::Forget(const IWaitAreaMember* customer) { _line.remove(const_cast<IWaitAreaMember*>(customer)); }

}  // namespace game
