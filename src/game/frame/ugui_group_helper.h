#pragma once
// The game's form-group helper: the group's own canvas sits at 1000 x the group depth, so every
// form of a higher group draws above every form of a lower one.
#include "engine/ui/canvas.h"
#include "framework/ui/ui_group_helper.h"

namespace game {

class UGuiGroupHelper : public fw::UIGroupHelper {
 public:
  static constexpr int kDepthFactor = 1000;

  void Awake() override;
  void Start() override;
  void SetDepth(int depth) override;

 private:
  void Apply();
  int m_Depth = 0;
  engine::Handle<engine::Canvas> m_CachedCanvas;
};

}  // namespace game
