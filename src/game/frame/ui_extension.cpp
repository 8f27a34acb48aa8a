/*
 * Eases a widget's alpha or slider value over time, one step per frame, and closes a form through
 * its service. Both routines read the start value once and test the handle again after each wait,
 * since the widget can go away between frames.
 */
#include "game/frame/ui_extension.h"

#include <algorithm>

#include "engine/engine.h"
#include "framework/ui/form_service.h"

namespace game {

namespace {
// The clamp holds a last step that overshoots: 0.52 s into a 0.5 s fade the ratio 1.04 counts as
// 1.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

engine::Routine UIExtension::FadeToAlpha(engine::Handle<engine::CanvasGroup> group, float alpha, float duration) {
  if (!group) co_return;
  float start = group->alpha;
  float t = 0;
  while (t < duration) {
    t += static_cast<float>(engine::Time::deltaTime());
    if (!group) co_return;
    group->alpha = Lerp(start, alpha, t / duration);
    co_await engine::Wait::EndOfFrame();
  }
  if (group) group->alpha = alpha;
}

engine::Routine UIExtension::SmoothValue(engine::Handle<engine::Slider> slider, float value, float duration) {
  if (!slider) co_return;
  float start = slider->value();
  float t = 0;
  while (t < duration) {
    t += static_cast<float>(engine::Time::deltaTime());
    if (!slider) co_return;
    slider->SetValue(Lerp(start, value, t / duration));
    co_await engine::Wait::EndOfFrame();
  }
  if (slider) slider->SetValue(value);
}

void UIExtension::CloseUIForm(fw::FormService* ui, fw::UIFormLogic& form) {
  if (ui && form.uiForm()) ui->CloseUIForm(form.uiForm());
}

}  // namespace game
