/*
 * Makes the handbook's two forms known to the component registry under the names content files
 * use. The frame's components are registered first, then each form names its base and its fields.
 * A flag turns later calls into no-ops.
 */
#include "game/ui/register_handbook_forms.h"

#include "engine/registry.h"
#include "game/frame/register_frame_ui.h"
#include "game/ui/illustrated_handbook_tip_ui.h"
#include "game/ui/illustrated_handbook_ui.h"

namespace game {

void RegisterHandbookForms() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call arriving during registration returns at once instead of
  // registering twice.
  done = true;
  RegisterFrameUiComponents();
  auto& r = engine::ComponentRegistry::Instance();
  // Each Field ties a content name to a member pointer. The compiler checks the member but not the
  // string, so renaming a string cuts off content that still uses the old name.
  r.Register<IllustratedHandbookUI>("IllustratedHandbookUI")
      .Inherit<UGuiForm>()
      .Field("ListScrollbar", &IllustratedHandbookUI::ListScrollbar)
      .Field("Item", &IllustratedHandbookUI::Item)
      .Field("ItemContent", &IllustratedHandbookUI::ItemContent)
      .Field("ButtonContent", &IllustratedHandbookUI::ButtonContent)
      .Field("CloseBtn", &IllustratedHandbookUI::CloseBtn)
      .Field("columns", &IllustratedHandbookUI::columns)
      .Field("cellSize", &IllustratedHandbookUI::cellSize);
  r.Register<IllustratedHandbookTipUI>("IllustratedHandbookTipUI")
      .Inherit<UGuiForm>()
      .Field("Icon", &IllustratedHandbookTipUI::Icon)
      .Field("NameText", &IllustratedHandbookTipUI::NameText)
      .Field("DecText", &IllustratedHandbookTipUI::DecText)
      .Field("DecOne", &IllustratedHandbookTipUI::DecOne)
      .Field("DecTwo", &IllustratedHandbookTipUI::DecTwo)
      .Field("DecThree", &IllustratedHandbookTipUI::DecThree)
      .Field("DecOneText", &IllustratedHandbookTipUI::DecOneText)
      .Field("DecTwoText", &IllustratedHandbookTipUI::DecTwoText)
      .Field("DecThreeText", &IllustratedHandbookTipUI::DecThreeText)
      .Field("CloseBtn", &IllustratedHandbookTipUI::CloseBtn);
}

}  // namespace game
