/*
 * Lays out a widget's rectangle from its parent's and writes the resulting pivot position into the
 * Transform. Refresh gathers the RectTransform ancestors and runs LayoutSelf from the top down,
 * because each level reads the rect_ its parent has just computed. Adopt compares the Transform
 * with the last written position, so outside moves become part of the anchored position instead of
 * being overwritten.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().ParentObject();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsScreenRootCanvas() const {
  Canvas* c = GetComponent<Canvas>();
  return c && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace;
}

void RectTransform::Adopt() {
  if (!hasWritten_) return;
  Vec3 now = transform().localPosition();
  if (now == written_) return;
  // Written x 10 and found x 30 adds 20 to the anchored x.
  anchoredPosition_ = anchoredPosition_ + Vec2{now.x - written_.x, now.y - written_.y};
  written_ = now;
}

Vec2 RectTransform::anchoredPosition() {
  Adopt();
  return anchoredPosition_;
}

void RectTransform::StretchOverParent() {
  // Takes in any outside move first; otherwise the layout below would find it and add it to the
  // zeroed position.
  Adopt();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {};
  sizeDelta_ = {};
  Refresh();
}

void RectTransform::LayoutSelf() {
  Transform& t = transform();
  if (IsScreenRootCanvas()) {
    Canvas* c = GetComponent<Canvas>();
    float s = c->scaleFactor > 0 ? c->scaleFactor : 1.0f;
    Engine& e = Engine::Current();
    Vec2 screen{static_cast<float>(e.screenWidth), static_cast<float>(e.screenHeight)};
    // A 1920 by 1080 screen at scale 2 gives a 960 by 540 rectangle.
    Vec2 sz = screen / s;
    pivot_ = {0.5f, 0.5f};
    rect_ = {-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
    t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    t.SetLocalScale({s, s, s});
    written_ = t.localPosition();
    hasWritten_ = true;
    return;
  }
  RectTransform* p = parentRect();
  if (!p) {
    rect_ = {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
    return;
  }
  Adopt();
  Rect pr = p->rect_;
  Vec2 span = anchorMax_ - anchorMin_;
  Vec2 sz{pr.width * span.x + sizeDelta_.x, pr.height * span.y + sizeDelta_.y};
  // A parent 200 wide with x -100, anchors 0 to 1, pivot 0.5 and size delta -20 give width 180, a
  // reference x of 0 and a rect x of -90.
  Vec2 ref{pr.x + pr.width * (anchorMin_.x + span.x * pivot_.x), pr.y + pr.height * (anchorMin_.y + span.y * pivot_.y)};
  Vec2 pos = ref + anchoredPosition_;
  rect_ = {-pivot_.x * sz.x, -pivot_.y * sz.y, sz.x, sz.y};
  Vec3 lp{pos.x, pos.y, t.localPosition().z};
  t.SetLocalPosition(lp);
  written_ = lp;
  hasWritten_ = true;
}

void RectTransform::Refresh() {
  std::vector<RectTransform*> chain;
  for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->LayoutSelf();
}

Rect RectTransform::rect() {
  Refresh();
  return rect_;
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
  Rect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::ScreenRect() {
  auto c = GetWorldCorners();
  // Rotation can make another corner the leftmost, so all four are compared: a 100-pixel square
  // turned by 45 degrees gives a box about 141 wide.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
