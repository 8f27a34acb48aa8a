#pragma once
// Keys, pointer and touch state of one engine. The desktop front end, tests and bots inject into
// it; widgets, the event system and game code read it.
//
// Key codes are SDL-compatible for the printable keys ('a'..'z', '0'..'9', ' ') plus the names in
// `key`. Pointer 0 is the mouse or the first finger. A press or release is seen ("Down"/"Up") from
// the moment it is injected until the end of the next frame that starts after it, so input injected
// between frames is seen during the following frame, and input injected by a component mid-frame is
// not lost either.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/math.h"

namespace engine {

class Engine;

namespace key {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
}  // namespace key

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // since the previous frame's position
  TouchPhase phase = TouchPhase::Stationary;
};

enum class PointerEventKind { Down, Move, Up };

struct PointerEvent {
  PointerEventKind kind = PointerEventKind::Down;
  int pointerId = 0;
  Vec2 position;  // screen pixels, origin bottom left
};

class Input {
 public:
  explicit Input(Engine& engine);
  // The input of `engine` (made on first use) and of the current engine.
  static Input& Of(Engine& engine);
  static Input& Current();

  // Injection.
  void KeyDown(int code);
  void KeyUp(int code);
  void PointerDown(Vec2 screen, int pointerId = 0);
  void PointerMove(Vec2 screen, int pointerId = 0);
  void PointerUp(Vec2 screen, int pointerId = 0);
  void PointerUp(int pointerId = 0);  // where it was last
  // Releases every key and pointer (focus lost).
  void ReleaseAll();
  // Off: while one pointer is held, further pointers are ignored (their presses, moves and
  // releases), so a second finger cannot take over the stick or tap through. On by default.
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
  bool multiTouchEnabled() const { return multiTouch_; }

  // Queries.
  bool GetKey(int code) const { return held_.count(code) > 0; }
  bool GetKeyDown(int code) const { return EdgeSeen(keyDown_, code); }
  bool GetKeyUp(int code) const { return EdgeSeen(keyUp_, code); }
  // Any key or pointer held.
  bool anyKey() const { return !held_.empty() || !pointers_.empty(); }
  bool anyKeyDown() const;
  // Held pointers and those released in this frame (phase Ended), by pointer id.
  int touchCount() const { return static_cast<int>(Touches().size()); }
  Touch GetTouch(int index) const;
  std::vector<Touch> Touches() const;
  bool GetMouseButton(int button = 0) const { return pointers_.count(button) > 0; }
  bool GetMouseButtonDown(int button = 0) const { return EdgeSeen(pointerDown_, button); }
  bool GetMouseButtonUp(int button = 0) const { return EdgeSeen(pointerUp_, button); }
  Vec2 mousePosition() const { return lastPosition_.count(0) ? lastPosition_.at(0) : Vec2{}; }
  Vec2 PointerPosition(int pointerId) const;
  bool PointerHeld(int pointerId) const { return pointers_.count(pointerId) > 0; }

  // The event system takes the pointer events queued since it last looked.
  std::vector<PointerEvent> TakePointerEvents();

  void OnFrameHook(double scaledDt, double realDt);  // end of frame: expires edges

 private:
  using Edges = std::map<int, uint64_t>;  // code -> frame count when injected
  bool EdgeSeen(const Edges& edges, int code) const { return edges.count(code) > 0; }
  void Mark(Edges& edges, int code);
  void Expire(Edges& edges);
  void Queue(PointerEventKind kind, int id, Vec2 pos);

  Engine& engine_;
  std::set<int> held_;
  Edges keyDown_, keyUp_, pointerDown_, pointerUp_, pointerMoved_;
  std::map<int, Vec2> pointers_;      // held pointers and their positions
  std::map<int, Vec2> lastPosition_;  // also after release
  std::map<int, Vec2> framePosition_; // position at the end of the previous frame
  std::vector<std::pair<uint64_t, PointerEvent>> events_;
  bool multiTouch_ = true;
};

}  // namespace engine
