/*
 * Keeps a form group's canvas at a sorting order derived from the group depth. SetDepth stores the
 * depth and applies it; Start applies it again and stretches the group over its parent.
 */
#include "game/frame/ugui_group_helper.h"

#include "engine/game_object.h"
#include "game/frame/ugui_form.h"

namespace game {

namespace {
engine::Canvas* CanvasOf(engine::GameObject& obj) {
  if (auto* c = obj.GetComponent<engine::Canvas>()) return c;
  return obj.AddComponent<engine::Canvas>();
}
}  // namespace

void UGuiGroupHelper::Awake() {
  m_CachedCanvas = CanvasOf(gameObject());
  if (!GetComponent<engine::GraphicRaycaster>()) gameObject().AddComponent<engine::GraphicRaycaster>();
}

void UGuiGroupHelper::Start() {
  Apply();
  StretchOverParent(gameObject());
}

void UGuiGroupHelper::SetDepth(int depth) {
  fw::UIGroupHelper::SetDepth(depth);
  m_Depth = depth;
  Apply();
}

void UGuiGroupHelper::Apply() {
  // Covers a SetDepth that arrives before Awake has cached the canvas.
  if (!m_CachedCanvas) m_CachedCanvas = CanvasOf(gameObject());
  m_CachedCanvas->overrideSorting = true;
  m_CachedCanvas->sortingOrder = kDepthFactor * m_Depth;
}

}  // namespace game
