/*
 * Loads a small form from scene JSON and checks that fields and references between objects arrive
 * in the live widgets. The path runs from registering the component types, through BuildTemplate,
 * to Instantiate, and the checks read the resulting instance.
 */
#include <gtest/gtest.h>

#include "engine/scene_file.h"
#include "engine/ui/button.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;

namespace {

TEST(UiFile, WidgetsLoadFromTemplatesWithTheirFieldsAndReferences) {
  // Comes before the template is built, since the JSON names its components by type string.
  RegisterUiComponents();
  Engine engine;
  Json file = Json::parse(R"({
    "name": "Form",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   {"type": "Canvas", "overrideSorting": true, "sortingOrder": 5},
                   {"type": "CanvasGroup", "alpha": 0.5},
                   {"type": "GraphicRaycaster"}],
    "children": [
      {"name": "Volume",
       "components": [{"type": "RectTransform", "sizeDelta": [200, 20], "anchoredPosition": [0, -40]},
                      {"type": "Slider", "value": 0.7, "fillRect": "@Volume/Fill#RectTransform"}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform"},
                    {"type": "Image", "color": [1, 0, 0], "imageType": 3, "fillMethod": 0, "fillAmount": 0.5}]}]},
      {"name": "Ok", "components": [{"type": "RectTransform"}, {"type": "Button", "interactable": false},
                                    {"type": "Text", "text": "<color=#ff0000>OK</color>", "fontSize": 30}]}
    ]})");
  std::string error;
  auto tmpl = SceneLoader::BuildTemplate(file, "form.json", error);
  // Stops here with the loader's message, because the template is dereferenced next.
  ASSERT_TRUE(tmpl) << error;
  GameObject* form = Instantiate(*tmpl);
  auto* slider = form->transform().Find("Volume")->gameObject().GetComponent<Slider>();
  ASSERT_TRUE(slider);
  EXPECT_FLOAT_EQ(slider->value(), 0.7f);
  ASSERT_TRUE(slider->fillRect);
  // Compares addresses: the "@Volume/Fill#RectTransform" reference must lead to the Fill object of
  // this very instance.
  EXPECT_EQ(&slider->fillRect->gameObject(), &form->transform().Find("Volume/Fill")->gameObject());
  // The file gives Fill no anchors, so 0.7 can only come from the slider applying its value.
  EXPECT_NEAR(slider->fillRect->anchorMax().x, 0.7f, 1e-6f);  // shown on enable
  auto* img = slider->fillRect->gameObject().GetComponent<Image>();
  // The file lists three colour numbers, and the missing alpha becomes 1.
  EXPECT_EQ(img->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(img->type, ImageType::Filled);
  auto* ok = form->transform().Find("Ok");
  EXPECT_FALSE(ok->gameObject().GetComponent<Button>()->interactable);
  EXPECT_EQ(ok->gameObject().GetComponent<Text>()->text, "<color=#ff0000>OK</color>");
  EXPECT_EQ(form->GetComponent<Canvas>()->sortingOrder, 5);
  // Ok has no group of its own. The 0.5 comes from the CanvasGroup on the form's root.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(ok->gameObject()), 0.5f);
}

}  // namespace
