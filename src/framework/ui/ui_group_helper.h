#pragma once
// The component on a form group's object that applies the group's depth (its canvas ordering, in
// the game's own helper). The plain helper only keeps the value.
#include "engine/component.h"

namespace fw {

class UIGroupHelper : public engine::Component {
 public:
  virtual void SetDepth(int depth) { depth_ = depth; }
  int Depth() const { return depth_; }

 private:
  int depth_ = 0;
};

}  // namespace fw
