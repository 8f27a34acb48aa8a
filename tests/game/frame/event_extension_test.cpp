/*
 * Pins down the rules of the game's event layer: who counts as a subscriber, when and in what
 * order events arrive, and how parameters are boxed and read. Tests fire through EventExtension,
 * which queues a record, and then run an engine frame, which delivers it to Listener handlers that
 * write to a log. The parameter tests skip the queue and work on records directly. The final test
 * guards the numbering and naming of the event ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/math.h"
#include "framework/core/framework_root.h"
#include "framework/event/event_component.h"
#include "game/frame/event_extension.h"

using namespace game;

namespace {

// The engine member is constructed before SetUp creates objects in it. The events pointer is not
// owned here; the component belongs to its game object.
struct EventFixture : ::testing::Test {
  engine::Engine engine;
  fw::EventComponent* events = nullptr;
  void SetUp() override {
    auto* root = engine::GameObject::Create("GameFramework");
    root->AddComponent<fw::FrameworkRoot>();
    events = root->AddComponent<fw::EventComponent>();
  }
  // Runs one engine frame, during which events queued beforehand are delivered.
  void Frame() { engine.Frame(1.0 / 30); }
};

// Records what it heard; can fire more from inside its handlers.
struct Listener {
  // Listeners in a test share one log, so the order of calls between them can be compared, not
  // just the calls of each.
  std::vector<std::string>* log;
  std::string name;
  fw::EventComponent* events = nullptr;
  bool fireQueuedFromHandler = false;
  bool fireNowFromHandler = false;

  // Writes a line before and after the optional fires, so whatever appears between the two ran
  // inside this handler.
  void OnUnlock(const void*, const GameEventBase& e) {
    log->push_back(name + ":Unlock" + std::to_string(e.GetStructParam<int>(0)));
    if (fireQueuedFromHandler) EventExtension::Fire(events, CustomEventType::CheckPointUnlock, this);
    if (fireNowFromHandler) EventExtension::FireNow(events, CustomEventType::UnlockBuilding, this);
    log->push_back(name + ":UnlockDone");
  }
  void OnCheckPoint(const void*, const GameEventBase&) { log->push_back(name + ":CheckPoint"); }
  void OnBuilding(const void*, const GameEventBase&) { log->push_back(name + ":Building"); }
  void OnCash(const void*, const GameEventBase&) { log->push_back(name + ":Cash"); }
};

// Only a fires from its handler. Its FireNow reaches b at once, giving b:Building between a's two
// lines, while its queued CheckPointUnlock goes behind the RefreshCash already waiting, so
// b:CheckPoint comes last.
TEST_F(EventFixture, DeliveryRules) {
  std::vector<std::string> log;
  Listener a{&log, "a", events}, b{&log, "b", events};
  a.fireQueuedFromHandler = true;
  a.fireNowFromHandler = true;
  ASSERT_TRUE(EventExtension::Subscribe(events, CustomEventType::Unlock, &a, &Listener::OnUnlock));
  ASSERT_TRUE(EventExtension::Subscribe(events, CustomEventType::Unlock, &b, &Listener::OnUnlock));
  EventExtension::Subscribe(events, CustomEventType::CheckPointUnlock, &b, &Listener::OnCheckPoint);
  EventExtension::Subscribe(events, CustomEventType::UnlockBuilding, &b, &Listener::OnBuilding);
  EventExtension::Subscribe(events, CustomEventType::RefreshCash, &a, &Listener::OnCash);

  // The 7 is parameter 0, which OnUnlock appends to its log line, hence "a:Unlock7"; the 1 is not
  // read by these handlers.
  EventExtension::Fire(events, CustomEventType::Unlock, nullptr, 7, 1);
  EventExtension::Fire(events, CustomEventType::RefreshCash, nullptr, 0);
  EXPECT_TRUE(log.empty()) << "Fire only queues";
  Frame();
  // Subscription order; FireNow runs inside the handler before it continues; a Fire from a handler
  // is delivered later in the same pass, after what was queued before it.
  std::vector<std::string> want = {"a:Unlock7", "b:Building", "a:UnlockDone", "b:Unlock7",
                                   "b:UnlockDone", "a:Cash", "b:CheckPoint"};
  EXPECT_EQ(log, want);
  // An empty queue shows that the event fired from within a handler was drained in this pass too,
  // not left for another frame.
  EXPECT_EQ(events->QueuedCount(), 0u);
}

// A subscription is identified by event, owner and member function together. Repeating the same
// three is refused with a log entry, while changing the owner or the member makes a new one.
TEST_F(EventFixture, SubscriptionIdentity) {
  std::vector<std::string> log;
  Listener a{&log, "a", events}, b{&log, "b", events};
  engine::LogCapture capture;
  EXPECT_TRUE(EventExtension::Subscribe(events, CustomEventType::Unlock, &a, &Listener::OnUnlock));
  EXPECT_FALSE(EventExtension::Subscribe(events, CustomEventType::Unlock, &a, &Listener::OnUnlock));
  EXPECT_TRUE(capture.Contains("already subscribed"));
  // Another member of the same owner, or the same member of another owner, is a different handler.
  EXPECT_TRUE(EventExtension::Subscribe(events, CustomEventType::Unlock, &a, &Listener::OnCash));
  EXPECT_TRUE(EventExtension::Subscribe(events, CustomEventType::Unlock, &b, &Listener::OnUnlock));
  // Three remain: a with OnUnlock, a with OnCash and b with OnUnlock. The refused repeat is not
  // counted.
  EXPECT_EQ(events->Count(static_cast<int>(CustomEventType::Unlock)), 3u);

  // Cleared so that the check below sees just what the unsubscribe calls log. Removing a handler
  // that is not there must be silent.
  capture.Clear();
  EventExtension::Unsubscribe(events, CustomEventType::RefreshCash, &a, &Listener::OnCash);  // never subscribed
  EventExtension::Unsubscribe(events, CustomEventType::Unlock, &a, &Listener::OnUnlock);
  EventExtension::Unsubscribe(events, CustomEventType::Unlock, &a, &Listener::OnUnlock);  // twice
  EXPECT_FALSE(capture.Contains("not subscribed"));
  EXPECT_FALSE(EventExtension::IsSubscribed(events, CustomEventType::Unlock, &a, &Listener::OnUnlock));
  // Of the three, one was removed; the second, repeated unsubscribe must not take another with it.
  EXPECT_EQ(events->Count(static_cast<int>(CustomEventType::Unlock)), 2u);

  // No handler at all: the record is simply released.
  long before = fw::ReferencePool::InUse<GameEventBase>();
  // This event has no subscriber in this test, so the in-use count returning to its earlier value
  // shows that delivery frees the record even when nobody hears it.
  EventExtension::Fire(events, CustomEventType::FireWorkProgress, nullptr, false);
  Frame();
  EXPECT_EQ(fw::ReferencePool::InUse<GameEventBase>(), before);
}

// An event fired from a component's Update misses the delivery pass of that same frame: the log is
// empty after the first frame and filled after the second.
TEST_F(EventFixture, EventQueuedDuringGameFrameArrivesNextFrame) {
  std::vector<std::string> log;
  Listener a{&log, "a", events};
  EventExtension::Subscribe(events, CustomEventType::RefreshCash, &a, &Listener::OnCash);
  struct Late : engine::Component {
    fw::EventComponent* events = nullptr;
    bool fired = false;
    void Update() override {
      // The flag limits this to one event, although Update runs again in the second frame.
      if (!fired) EventExtension::Fire(events, CustomEventType::RefreshCash, this, 1);
      fired = true;
    }
  };
  auto* obj = engine::GameObject::Create("late");
  // The pointer is set before any frame has run, so the first Update already has it.
  obj->AddComponent<Late>()->events = events;
  Frame();
  EXPECT_TRUE(log.empty());
  Frame();
  EXPECT_EQ(log, std::vector<std::string>{"a:Cash"});
}

// Covers reading by the right type, past the end, by a wrong type and with no parameters, then
// reuse of released records.
TEST(GameEventBaseTest, ParameterBox) {
  engine::LogCapture capture;
  auto e = GameEventBase::Create(CustomEventType::GotStayTax,
                                  EventParams{BoxParam(100), BoxParam(CustomEventType::Unlock),
                                              BoxParam(engine::Vec3{1, 2, 3}), BoxParam(true)});
  EXPECT_EQ(e->Id(), 117);
  EXPECT_EQ(e->GetStructParam<int>(0), 100);
  EXPECT_EQ(e->GetStructParam<CustomEventType>(1), CustomEventType::Unlock) << "enums travel as ints";
  // Parameter 1 holds the Unlock enum value, so reading 100 here shows its number as an int; it is
  // not the plain 100 in slot 0.
  EXPECT_EQ(e->GetStructParam<int>(1), 100);
  EXPECT_FLOAT_EQ(e->GetStructParam<engine::Vec3>(2).y, 2);
  EXPECT_TRUE(e->GetStructParam<bool>(3));
  // Past the end: defaults.
  EXPECT_EQ(e->GetStructParam<int>(4), 0);
  EXPECT_FALSE(e->GetStructParam<bool>(99));
  EXPECT_EQ(e->GetClassParam<engine::GameObject>(4), nullptr);
  // Reading past the end is allowed and must not be logged, unlike the wrong-type read that
  // follows.
  EXPECT_FALSE(capture.Contains("parameter"));
  // Wrong type: logged, default.
  EXPECT_EQ(e->GetStructParam<float>(0), 0.0f);
  EXPECT_TRUE(capture.Contains("parameter 0 read as"));
  EXPECT_EQ(e->GetClassParam<engine::GameObject>(3), nullptr);
  // Kept just to compare addresses later; after the reset the record belongs to the pool and must
  // not be read through this pointer.
  const GameEventBase* first = e.get();
  e.reset();

  // No parameter array at all.
  auto none = GameEventBase::Create(CustomEventType::DayAndNightIsInit, std::nullopt);
  // No parameter array differs from an empty one: HasUserData is false here, yet reads still fall
  // back to defaults.
  EXPECT_FALSE(none->HasUserData());
  EXPECT_EQ(none->GetStructParam<int>(0), 0);
  const GameEventBase* second = none.get();
  none.reset();

  // Released records are cleared and reused.
  auto again = GameEventBase::Create(CustomEventType::Unlock, EventParams{});
  // Either address is accepted, since the test does not fix which released record is handed out.
  // The zero count below shows that old parameters do not leak into the new event.
  EXPECT_TRUE(again.get() == first || again.get() == second);
  EXPECT_EQ(again->ParamCount(), 0u);
}

// Boxes the object once as a handle and once as a raw pointer, and both read back while it lives.
TEST(GameEventBaseTest, ObjectParametersAsHandles) {
  engine::Engine engine;
  auto* obj = engine::GameObject::Create("customer");
  auto e = GameEventBase::Create(CustomEventType::ShowTaxUI,
                                  EventParams{BoxParam(engine::Handle<engine::GameObject>(obj)), BoxParam(obj)});
  EXPECT_EQ(e->GetClassParam<engine::GameObject>(0), obj);
  EXPECT_EQ(e->GetClassParam<engine::GameObject>(1), obj);
  engine::DestroyImmediate(obj);
  EXPECT_EQ(e->GetClassParam<engine::GameObject>(0), nullptr) << "a destroyed object reads as null";
}

TEST(CustomEventTypeTest, AllIdsNamedWithoutGaps) {
  // Both ends are included, so an id added inside the range without a name fails here.
  for (int id = kFirstCustomEvent; id <= kLastCustomEvent; ++id)
    EXPECT_STRNE(CustomEventName(static_cast<CustomEventType>(id)), "") << id;
  EXPECT_STREQ(CustomEventName(CustomEventType::IllustratedHandbookSign), "IllustratedHandbookSign");
  EXPECT_EQ(static_cast<int>(CustomEventType::IllustratedHandbookSign), 148);
  // 149 is the first id past the end and must have an empty name. Naming a new event with that
  // number means updating this check.
  EXPECT_STREQ(CustomEventName(static_cast<CustomEventType>(149)), "");
}

}  // namespace
