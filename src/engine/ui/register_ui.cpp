/*
 * Describes the UI component classes to the shared ComponentRegistry, giving each a string name
 * and, for nearly all, a list of field names bound to member pointers. Everything happens in one
 * pass, and a local flag turns later calls into no-ops. Some bound members are private, such as
 * value_ in Slider and Scrollbar, which those classes allow by naming this function as a friend.
 */
#include "engine/ui/register_ui.h"

#include "engine/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

void RegisterUiComponents() {
  // The flag is set before the first registration, so a later call returns at once and no name is
  // registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = ComponentRegistry::Instance();
  // A member pointer reaches the stored value directly and does not pass through setters such as
  // SetAnchorMin.
  r.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
  r.Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("scaleFactor", &Canvas::scaleFactor);
  r.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  r.Register<GraphicRaycaster>("GraphicRaycaster");
  r.Register<EventSystem>("EventSystem").Field("dragThreshold", &EventSystem::dragThreshold);
  // color and raycastTarget are reached through the base class Graphic; Text binds the same two,
  // since each registration lists its inherited fields itself.
  r.Register<Image>("Image")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Field("sprite", &Image::sprite)
      .Field("spriteSize", &Image::spriteSize)
      .Field("imageType", &Image::type)  // "type" names the component
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect);
  r.Register<Text>("Text")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("richText", &Text::richText)
      .Field("alignment", &Text::alignment);
  r.Register<Button>("Button").Field("interactable", &Selectable::interactable);
  // The "value" entry points at value_, so a write through it bypasses Set: no clamping, no
  // rounding and no onValueChanged. The visuals catch up when OnEnable calls UpdateVisuals. With
  // limits 0 and 1, a stored 3 is still returned as 3 by value(), while normalizedValue() gives 1.
  r.Register<Slider>("Slider")
      .Field("interactable", &Selectable::interactable)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect);
  // UpdateVisuals clamps size to 0..1 on each use but takes value_ as stored, so data should keep
  // "value" within 0..1.
  r.Register<Scrollbar>("Scrollbar")
      .Field("interactable", &Selectable::interactable)
      .Field("direction", &Scrollbar::direction)
      .Field("value", &Scrollbar::value_)
      .Field("size", &Scrollbar::size)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps)
      .Field("handleRect", &Scrollbar::handleRect);
  r.Register<InputField>("InputField")
      .Field("interactable", &Selectable::interactable)
      .Field("text", &InputField::text_)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder);
  r.Register<Dropdown>("Dropdown")
      .Field("interactable", &Selectable::interactable)
      .Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value_)
      .Field("captionText", &Dropdown::captionText);
}

}  // namespace engine
