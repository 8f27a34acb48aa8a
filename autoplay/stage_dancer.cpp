#include "autoplay/stage_dancer.h"

#include <string>

#include "autoplay/tapper.h"
#include "autoplay/ui_taps.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"

namespace autoplay {

namespace {
constexpr const char* kForm = "StagePlayUI";

// The middle `share` of the window's width.
bool Inside(float x, const engine::Rect& r, float share) {
  const float margin = r.width * (1 - share) / 2;
  return x >= r.x + margin && x <= r.x + r.width - margin;
}

std::optional<engine::Rect> Box(const char* path) {
  engine::GameObject* widget = FormWidget(kForm, path);
  return widget ? WidgetBox(*widget) : std::nullopt;
}
}  // namespace

Press ChoosePress(float cursor, float step, const engine::Rect& perfect, const engine::Rect& good) {
  if (step <= 0) return Press::Wait;  // standing still: the verdict of the last press shows
  // The game reads the press in the next frame, the cursor one step on.
  const float lands = cursor + step;
  if (Inside(lands, perfect, StageDancer::kTrusted)) return Press::Perfect;
  const float perfectStart = perfect.x + perfect.width * (1 - StageDancer::kTrusted) / 2;
  const float perfectEnd = perfect.x + perfect.width * (1 + StageDancer::kTrusted) / 2;
  // Pressed a frame later it would land beyond the perfect window: a good press now beats none.
  if (lands < perfectStart && lands + step > perfectEnd && Inside(lands, good, StageDancer::kTrusted))
    return Press::Good;
  return Press::Wait;
}

void StageDancer::Frame(double now, Tapper& tapper) {
  if (!FormOpen(kForm)) {
    open_ = false;
    return;
  }
  if (!open_) {
    open_ = true;
    openedAt_ = now;
    closeTappedAt_ = -10;
    lastCursor_.reset();
    awaitingVerdict_ = false;
    ++tally_.shows;
  }
  ReadVerdict();
  if (now - openedAt_ > kDanceSeconds) {
    if (now - closeTappedAt_ > 2 && tapper.TapWidget(kForm, "Btn_Close")) closeTappedAt_ = now;
    return;
  }
  if (FormWidget(kForm, "Btn_Start")) {
    tapper.TapWidget(kForm, "Btn_Start");
    return;
  }
  Dance(tapper);
}

void StageDancer::Dance(Tapper& tapper) {
  engine::GameObject* button = FormWidget(kForm, "Btn_Dance");
  std::optional<engine::Rect> cursor = Box("View/Cursor"), perfect = Box("View/Check/perfect"), good = Box("View/Check/good");
  if (!button || !cursor || !perfect || !good) return;
  const float at = cursor->center().x;
  const float step = lastCursor_ ? at - *lastCursor_ : 0;
  lastCursor_ = at;
  if (awaitingVerdict_ || !tapper.Ready()) return;
  if (ChoosePress(at, step, *perfect, *good) == Press::Wait) return;
  if (tapper.TapObject(*button)) {
    ++tally_.presses;
    awaitingVerdict_ = true;
  }
}

// The verdict's word art floats up after a press: perfect, good or fault.
void StageDancer::ReadVerdict() {
  if (!awaitingVerdict_) return;
  engine::GameObject* floating = FormWidget(kForm, "Float/FloatText");
  auto* art = floating ? floating->GetComponent<engine::Image>() : nullptr;
  if (!art) return;
  const std::string& sprite = art->sprite;
  if (sprite.find("perfect") != std::string::npos) ++tally_.perfects;
  else if (sprite.find("good") != std::string::npos) ++tally_.goods;
  else if (sprite.find("fault") != std::string::npos) ++tally_.faults;
  else return;
  awaitingVerdict_ = false;
}

}  // namespace autoplay
