/*
 * Keeps views only for the rows that overlap the viewport. Refilling, scrolling and dragging all
 * set offset_, clamped to 0..MaxOffset, and then call Layout. Layout works out the visible index
 * range, gives back views outside it, moves those that stay, and fetches and fills the missing
 * ones. views_ maps each row index to its view and is the only record of what has been borrowed
 * from rowSource.
 */
#include "kit/scroll_list/scroll_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace kit {

using engine::Transform;

float ScrollList::MaxOffset() const {
  float stride = rowSize + spacing;
  // The last row has no spacing after it: 10 rows of 100 with spacing 10 are 1090 long, and a
  // viewport of 5 rows covers 550, so the offset can reach 540.
  float length = totalCount > 0 ? totalCount * stride - spacing : 0;
  return std::max(0.0f, length - viewportRows * stride);
}

Transform* ScrollList::ViewOf(int index) const {
  auto it = views_.find(index);
  return it == views_.end() ? nullptr : it->second.Get();
}

void ScrollList::ClearCells() {
  // The map is emptied before any view goes back, so a ReturnObject that calls into the list
  // cannot disturb this loop.
  auto old = std::move(views_);
  views_.clear();
  for (auto& [i, v] : old)
    if (Transform* t = v.Get(); t && rowSource) rowSource->ReturnObject(t);
}

void ScrollList::RefillCells(int startIndex) {
  // With no views left, Layout has to fetch and fill every visible row; rows still in the map
  // would only be moved.
  ClearCells();
  offset_ = std::clamp(startIndex * (rowSize + spacing), 0.0f, MaxOffset());
  Layout(true);
}

// Only refills the views already there; a changed totalCount takes effect at the next refill or
// scroll.
void ScrollList::RefreshCells() {
  for (auto& [i, v] : views_)
    if (Transform* t = v.Get(); t && dataSource) dataSource->ProvideData(t, i);
}

void ScrollList::ScrollBy(float units) {
  offset_ = std::clamp(offset_ + units, 0.0f, MaxOffset());
  Layout(false);
}

void ScrollList::ScrollToCell(int index) {
  offset_ = std::clamp(index * (rowSize + spacing), 0.0f, MaxOffset());
  Layout(false);
}

void ScrollList::Place(Transform& view, int index) {
  // Y points up, so later rows go negative: row 3 with stride 110 at offset 50 lands at y = -280,
  // or at x = 280 when horizontal.
  float along = -(index * (rowSize + spacing) - offset_);
  if (auto* rt = view.gameObject().GetComponent<engine::RectTransform>()) {
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition(horizontal ? engine::Vec2{-along, 0} : engine::Vec2{0, along});
  } else {
    view.SetLocalPosition(horizontal ? engine::Vec3{-along, 0, 0} : engine::Vec3{0, along, 0});
  }
}

void ScrollList::Layout(bool) {
  float stride = rowSize + spacing;
  if (stride <= 0 || viewportRows <= 0) {
    LOG_ERROR("scroll list '{}': row size and viewport must be positive", gameObject().name());
    return;
  }
  float viewEnd = offset_ + viewportRows * stride;
  int first = std::max(0, static_cast<int>(std::floor(offset_ / stride)));
  // A row is in view while any part of it (not its trailing spacing) overlaps the viewport.
  int last = std::min(totalCount - 1, static_cast<int>(std::ceil(viewEnd / stride)) - 1);
  // With rows of 100, spacing 10 and offset 105, only the spacing of row 0 is still inside, so the
  // range starts at row 1.
  if (first * stride + rowSize <= offset_) ++first;

  // Indices are collected first because erasing inside the loop would invalidate its iterator. A
  // row whose view was destroyed is listed too, so it gets a new one below.
  std::vector<int> leaving;
  for (auto& [i, v] : views_)
    if (i < first || i > last || !v) leaving.push_back(i);
  // Old views go back before new ones are requested, so a pooling source can hand them out again.
  for (int i : leaving) {
    Transform* t = views_[i].Get();
    views_.erase(i);
    if (t && rowSource) rowSource->ReturnObject(t);
  }
  Transform* parent = content ? &content->transform() : &transform();
  for (int i = first; i <= last; ++i) {
    auto it = views_.find(i);
    if (it == views_.end()) {
      if (!rowSource) return;
      engine::GameObject* obj = rowSource->GetObject(i);
      if (!obj) {
        LOG_ERROR("scroll list '{}': no view for row {}", gameObject().name(), i);
        continue;
      }
      obj->transform().SetParent(parent, false);
      views_[i] = engine::Handle<Transform>(&obj->transform());
      Place(obj->transform(), i);
      if (dataSource) dataSource->ProvideData(&obj->transform(), i);
    } else if (Transform* t = it->second.Get()) {
      Place(*t, i);
    }
  }
}

void ScrollList::OnDrag(engine::PointerEventData& e) {
  engine::Canvas* c = engine::Canvas::Of(gameObject());
  // A drag of 30 at scale factor 2 scrolls 15 units.
  float scale = c ? c->rootCanvas()->scaleFactor : 1.0f;
  if (scale <= 0) scale = 1;
  // Dragging up (or left) brings later rows into view.
  ScrollBy(horizontal ? -e.delta.x / scale : e.delta.y / scale);
}

// Forgets the views without calling rowSource; to get them back, call ClearCells beforehand.
void ScrollList::OnDestroy() { views_.clear(); }

}  // namespace kit
