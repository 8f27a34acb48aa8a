/*
 * Checks how Input turns injected key and pointer events into state that game code can poll. An
 * event changes the state at once, a held key or pointer stays until it is released, and the
 * one-frame answers such as GetKeyDown are cleared as engine frames pass.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

TEST(Input, PressesAreSeenForTheWholeNextFrameOnly) {
  Engine engine;
  Input& in = Input::Of(engine);
  in.KeyDown(key::Escape);
  in.PointerDown({10, 20});
  EXPECT_TRUE(in.GetKeyDown(key::Escape));
  engine.Frame(0.02);
  EXPECT_TRUE(in.GetKey(key::Escape));
  EXPECT_FALSE(in.GetKeyDown(key::Escape));
  EXPECT_FALSE(in.GetMouseButtonDown());
  EXPECT_TRUE(in.GetMouseButton());
  EXPECT_TRUE(in.anyKey());
  in.KeyUp(key::Escape);
  in.PointerUp({30, 40});
  EXPECT_TRUE(in.GetKeyUp(key::Escape));
  EXPECT_TRUE(in.GetMouseButtonUp());
  EXPECT_EQ(in.mousePosition(), (Vec2{30, 40}));
  engine.Frame(0.02);
  EXPECT_FALSE(in.GetKeyUp(key::Escape));
  EXPECT_FALSE(in.anyKey());
}

TEST(Input, APressInjectedDuringUpdateIsSeenNextFrameToo) {
  Engine engine;
  struct Presser : Component {
    bool seenNextFrame = false;
    int frame = 0;
    void Update() override {
      ++frame;
      if (frame == 1) Input::Current().KeyDown('a');
      // The press came during the first frame's update, so it has to survive into the second for
      // components that updated before it. After the third it is gone.
      if (frame == 2) seenNextFrame = Input::Current().GetKeyDown('a');
    }
  };
  auto* p = GameObject::Create("p")->AddComponent<Presser>();
  engine.RunFrames(3, 0.02);
  EXPECT_TRUE(p->seenNextFrame);
  EXPECT_FALSE(Input::Of(engine).GetKeyDown('a'));
}

TEST(Input, TouchesListHeldPointersAndThoseEndedThisFrame) {
  Engine engine;
  Input& in = Input::Of(engine);
  in.PointerDown({1, 1}, 0);
  in.PointerDown({5, 5}, 1);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
  engine.Frame(0.02);
  in.PointerMove({8, 9}, 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Moved);
  // The move from (5, 5) to (8, 9) gives a delta of (3, 4).
  EXPECT_EQ(in.GetTouch(1).deltaPosition, (Vec2{3, 4}));
  in.PointerUp(0);
  // A lifted finger stays in the list as Ended until the frame is over.
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  engine.Frame(0.02);
  EXPECT_EQ(in.touchCount(), 1);
  // GetTouch takes a position in the list, not a finger id: with finger 0 gone, finger 1 moves up
  // to position 0.
  EXPECT_EQ(in.GetTouch(0).fingerId, 1);
  in.ReleaseAll();
  EXPECT_FALSE(in.anyKey());
}

TEST(Input, WithMultiTouchOffASecondFingerIsIgnoredUntilTheFirstLifts) {
  Engine engine;
  Input& in = Input::Of(engine);
  in.SetMultiTouchEnabled(false);
  in.PointerDown({1, 1}, 0);
  in.PointerDown({5, 5}, 1);
  in.PointerMove({6, 6}, 1);
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_FALSE(in.PointerHeld(1));
  std::vector<PointerEvent> events = in.TakePointerEvents();
  // Just the first finger's press is queued; the ignored finger's press and move leave no events.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].pointerId, 0);
  in.PointerUp(1);
  in.PointerUp(0);
  engine.Frame(0.02);
  in.PointerDown({5, 5}, 1);  // alone now: it counts
  EXPECT_TRUE(in.PointerHeld(1));
}

TEST(Input, EachEngineHasItsOwnState) {
  auto first = std::make_unique<Engine>();
  Input::Of(*first).KeyDown('x');
  // The first engine is destroyed before the second is made, so any state kept outside the engine
  // would show up in the check below.
  first.reset();
  Engine second;
  EXPECT_FALSE(Input::Of(second).GetKey('x'));
}

}  // namespace
