#pragma once
// The rectangle of a widget, laid out inside its parent's rectangle by anchors, pivot, anchored
// position and size delta.
//
// The engine's Transform is one fixed class, so the rectangle is a component beside it: the
// Transform stays the one truth for the world pose (hierarchy, rotation, scale, z) and the
// RectTransform writes the pivot's x/y into the Transform's local position every time it lays
// itself out (on every query). A Transform moved directly (a local-move tween, a game script)
// is noticed at the next layout and folded into `anchoredPosition`, so both ways of moving a
// widget agree.
//
// Units are canvas units. The root canvas of a screen-space canvas is sized screen / scaleFactor,
// sits at the screen centre and is scaled by scaleFactor, so world space of screen canvases is
// screen pixels (origin bottom left, y up). A RectTransform with no parent RectTransform that is
// not such a canvas keeps its Transform's position and is sized by sizeDelta alone.
#include <array>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// A rectangle in local units: x, y is the bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 v) { Adopt(); anchorMin_ = v; Refresh(); }
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 v) { Adopt(); anchorMax_ = v; Refresh(); }
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 v) { Adopt(); pivot_ = v; Refresh(); }
  // Offset of the pivot from the anchor reference point (the anchors' rectangle at the pivot's
  // fraction), canvas units.
  Vec2 anchoredPosition();
  void SetAnchoredPosition(Vec2 v) { Adopt(); anchoredPosition_ = v; Refresh(); }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v) { Adopt(); sizeDelta_ = v; Refresh(); }
  // Anchors 0,0 / 1,1, anchored position 0, size delta 0: fills the parent.
  void StretchOverParent();

  // The rectangle around the pivot (origin at the pivot), after laying out from the root down:
  // width = parent width × (anchorMax.x − anchorMin.x) + sizeDelta.x (the same for height),
  // x = −pivot.x × width, y = −pivot.y × height.
  Rect rect();
  Vec2 size() { return rect().size(); }
  // Bottom-left, top-left, top-right, bottom-right in world space.
  std::array<Vec3, 4> GetWorldCorners();
  // Axis-aligned bounds of the world corners: screen pixels for screen-space canvases.
  Rect ScreenRect();

  // Lays out this rectangle and its RectTransform ancestors, top down.
  void Refresh();
  RectTransform* parentRect() const;

 private:
  friend void RegisterUiComponents();
  void Adopt();
  void LayoutSelf();
  bool IsScreenRootCanvas() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  Rect rect_{};
  Vec3 written_{};       // the local position last written into the Transform
  bool hasWritten_ = false;
};

}  // namespace engine
