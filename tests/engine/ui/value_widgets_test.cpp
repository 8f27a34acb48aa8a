/*
 * Covers the widgets that hold a value and the event type they report changes through. Listeners
 * record into local variables, so a test can tell a reported change from a silent one made through
 * a WithoutNotify setter. Linked parts such as a fill, handle, caption or hint are assigned by the
 * tests and must then follow the value. Pointer input is used where the value or the focus depends
 * on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using uitest::UiScreen;

namespace {

TEST(Slider, SetValueNotifiesOnceOnChangeAndWithoutNotifyNever) {
  UiScreen ui;
  auto* s = ui.Widget<Slider>("s", ui.canvasObject, {}, {200, 20});
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetValueWithoutNotify(0.7f);
  EXPECT_FLOAT_EQ(s->value(), 0.7f);
  EXPECT_TRUE(seen.empty());
  s->SetValue(0.7f);  // unchanged
  EXPECT_TRUE(seen.empty());
  s->SetValue(2.0f);  // clamped to max
  s->SetValue(-1.0f);
  // Only the two clamped sets appear, 2 as 1 and -1 as 0. The silent set and the repeated value
  // leave no entry.
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.0f}));
}

TEST(Slider, RangeAndWholeNumbers) {
  UiScreen ui;
  auto* s = ui.Widget<Slider>("s", ui.canvasObject, {}, {200, 20});
  s->minValue = 10;
  s->maxValue = 20;
  s->wholeNumbers = true;
  s->SetValue(14.6f);
  EXPECT_FLOAT_EQ(s->value(), 15);
  // 15 lies halfway through the range: (15 - 10) / (20 - 10) = 0.5.
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.5f);
  // Maps to 10 + 0.25 * 10 = 12.5 before rounding.
  s->SetNormalizedValue(0.25f);
  EXPECT_FLOAT_EQ(s->value(), 13);  // 12.5 rounds half away from zero
}

TEST(Slider, PressAndDragPutTheValueUnderThePointerAndMoveTheFill) {
  UiScreen ui;
  auto* s = ui.Widget<Slider>("s", ui.canvasObject, {}, {200, 20});  // x 380..580
  s->gameObject().AddComponent<Image>();
  auto* fill = UiScreen::Rect("fill", &s->gameObject(), {}, {});
  s->fillRect = fill;
  int notified = 0;
  s->onValueChanged.AddListener([&](float) { ++notified; });
  // A press alone sets the value: (430 - 380) / 200 = 0.25.
  ui.Press({430, 270});
  EXPECT_NEAR(s->value(), 0.25f, 1e-5f);
  ui.input().PointerMove({530, 270});
  ui.Frame();
  EXPECT_NEAR(s->value(), 0.75f, 1e-5f);
  ui.Release({530, 270});
  // One call for the press and one for the move. Releasing at the same place changes nothing and
  // adds none.
  EXPECT_EQ(notified, 2);
  EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-5f);
  EXPECT_EQ(fill->anchorMin(), (Vec2{0, 0}));
  s->interactable = false;
  // The left edge would set the value to 0 if the slider still took input.
  ui.Click({380, 270});
  EXPECT_NEAR(s->value(), 0.75f, 1e-5f);
}

TEST(Scrollbar, StepsAndHandleFollowTheValue) {
  UiScreen ui;
  auto* sb = ui.Widget<Scrollbar>("sb", ui.canvasObject, {}, {20, 200});
  sb->direction = SliderDirection::BottomToTop;
  sb->size = 0.5f;
  // Three steps allow the values 0, 0.5 and 1, so 0.6 snaps to 0.5.
  sb->numberOfSteps = 3;
  auto* handle = UiScreen::Rect("h", &sb->gameObject(), {}, {});
  sb->handleRect = handle;
  float last = -1;
  sb->onValueChanged.AddListener([&](float v) { last = v; });
  sb->SetValue(0.6f);
  EXPECT_FLOAT_EQ(sb->value(), 0.5f);
  EXPECT_FLOAT_EQ(last, 0.5f);
  // A handle of size 0.5 leaves 1 - 0.5 = 0.5 of the track to travel. At value 0.5 its lower edge
  // is at 0.5 * 0.5 = 0.25 and its upper edge at 0.25 + 0.5 = 0.75.
  EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.25f);
  EXPECT_FLOAT_EQ(handle->anchorMax().y, 0.75f);
  sb->SetValueWithoutNotify(1);
  EXPECT_FLOAT_EQ(last, 0.5f);
}

TEST(InputField, LimitsTextAndReportsEditsAndTheEnd) {
  UiScreen ui;
  auto* f = ui.Widget<InputField>("f", ui.canvasObject, {}, {200, 40});
  f->gameObject().AddComponent<Image>();
  auto* shown = ui.Widget<Text>("text", &f->gameObject(), {}, {200, 40});
  auto* hint = ui.Widget<Text>("hint", &f->gameObject(), {}, {200, 40});
  f->textComponent = shown;
  f->placeholder = hint;
  f->characterLimit = 4;
  std::vector<std::string> changes, ends;
  f->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  f->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  ui.Click({480, 270});
  EXPECT_TRUE(f->isFocused());
  // The limit of 4 is applied before listeners run, so they see "abcd" and not the full text.
  f->SetText("abcdef");
  EXPECT_EQ(f->text(), "abcd");
  EXPECT_EQ(shown->text, "abcd");
  EXPECT_FALSE(hint->gameObject().activeSelf());
  f->SetTextWithoutNotify("");
  EXPECT_TRUE(hint->gameObject().activeSelf());
  // Ends the edit and reports the text as it is now, which is empty after the silent clear. That
  // clear appears in the end event but not among the changes.
  f->Submit();
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(changes, (std::vector<std::string>{"abcd"}));
  EXPECT_EQ(ends, (std::vector<std::string>{""}));
}

TEST(Dropdown, ClampsTheChoiceAndShowsItsCaption) {
  UiScreen ui;
  auto* d = ui.Widget<Dropdown>("d", ui.canvasObject, {}, {200, 40});
  auto* caption = ui.Widget<Text>("caption", &d->gameObject(), {}, {200, 40});
  d->captionText = caption;
  d->AddOptions({"Chinese", "English"});
  // The first option shows as soon as options exist, without a call to SetValue.
  EXPECT_EQ(caption->text, "Chinese");
  int last = -1;
  d->onValueChanged.AddListener([&](int v) { last = v; });
  // With two options the highest index is 1, and listeners get this clamped index.
  d->SetValue(5);
  EXPECT_EQ(d->value(), 1);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(caption->text, "English");
  d->SetValueWithoutNotify(0);
  EXPECT_EQ(last, 1);
  d->ClearOptions();
  EXPECT_EQ(caption->text, "");
}

TEST(UiEvent, ListenersChangedDuringInvokeApplyNextTimeAndCopiesStartEmpty) {
  UiEvent<int> ev;
  std::vector<int> seen;
  int id = 0;
  // The listener needs its own id, which is known only once AddListener returns, so id is declared
  // earlier and captured by reference.
  id = ev.AddListener([&](int v) {
    seen.push_back(v);
    ev.RemoveListener(id);
    // Added while the event is running, so it must wait for the next Invoke: the first call
    // records 1, and the second records only 2 * 10 = 20.
    ev.AddListener([&](int w) { seen.push_back(w * 10); });
  });
  ev.Invoke(1);
  ev.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 20}));
  // The source still holds the listener added during the first Invoke, so a count of 0 shows that
  // copying leaves listeners behind.
  UiEvent<int> copy = ev;
  EXPECT_EQ(copy.listenerCount(), 0);
}

}  // namespace
