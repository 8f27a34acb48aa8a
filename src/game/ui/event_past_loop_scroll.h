#pragma once
// A scroll list that also hands its drag gestures to the widgets beneath the pointer, so a list
// inside another scroll area moves both.
#include "kit/scroll_list/scroll_list.h"

namespace game {

class EventPastLoopScroll : public kit::ScrollList {
 public:
  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 private:
  template <class Fn>
  void PassOn(engine::PointerEventData& e, Fn fn);
};

}  // namespace game
