#pragma once
// A virtualised scrolling list: only the rows inside the viewport have views. It asks a row
// source for views and gives them back as rows scroll out, and asks a data source to fill a view
// for a row index.
//
// Rows are `rowSize` canvas units long with `spacing` between them, laid out from the top (or the
// left, when horizontal). The viewport is `viewportRows` rows long, so at scroll offset 0 exactly
// that many rows (or fewer) have views; a row partly in view has one too. Views become children
// of `content` (or of the list) with anchors and pivot at the top left and anchored position
// (0, −(i × (rowSize + spacing) − offset)) (x for horizontal lists).
#include <map>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/pointer.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace kit {

class ScrollRowSource {
 public:
  virtual ~ScrollRowSource() = default;
  // A view for a row (made or taken from the caller's own pool; shown).
  virtual engine::GameObject* GetObject(int index) = 0;
  // A view no longer needed.
  virtual void ReturnObject(engine::Transform* view) = 0;
};

class ScrollDataSource {
 public:
  virtual ~ScrollDataSource() = default;
  virtual void ProvideData(engine::Transform* view, int index) = 0;
};

class ScrollList : public engine::Component, public engine::DragHandler {
 public:
  // Must outlive the list or be cleared (the forms that own lists are their sources).
  ScrollRowSource* rowSource = nullptr;
  ScrollDataSource* dataSource = nullptr;
  engine::Handle<engine::RectTransform> content;
  int totalCount = 0;
  float rowSize = 100;
  float spacing = 0;
  int viewportRows = 5;
  bool horizontal = false;

  // Returns every view, then shows the list from row `startIndex` (clamped to the scroll range).
  void RefillCells(int startIndex = 0);
  // Fills every shown view again.
  void RefreshCells();
  // Returns every view.
  void ClearCells();
  // Scrolls by canvas units (positive shows later rows), clamped to the content.
  void ScrollBy(float units);
  void ScrollToCell(int index);
  float offset() const { return offset_; }
  float MaxOffset() const;

  // Shown rows, by index.
  const std::map<int, engine::Handle<engine::Transform>>& views() const { return views_; }
  engine::Transform* ViewOf(int index) const;

  // Dragging scrolls by the pointer's movement, converted by the root canvas's scale factor.
  void OnDrag(engine::PointerEventData& e) override;
  void OnDestroy() override;

 private:
  void Layout(bool refill);
  void Place(engine::Transform& view, int index);
  float offset_ = 0;
  std::map<int, engine::Handle<engine::Transform>> views_;
};

}  // namespace kit
