#pragma once
// Pointer events as the event system hands them to widgets, and the handler interfaces a
// component implements to receive them.
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // screen pixels
  Vec2 delta;          // since the previous event of this pointer
  Vec2 pressPosition;  // where the press began
  Handle<GameObject> pointerEnter;  // topmost object hit at the last event
  Handle<GameObject> pointerPress;  // receives up and click
  Handle<GameObject> pointerDrag;   // receives drags
  bool dragging = false;
  bool eligibleForClick = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
// A drag: the press that may start one, then begin, move and end (the pointer moved past the event
// system's threshold while held).
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData& e) = 0;
  virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace engine
