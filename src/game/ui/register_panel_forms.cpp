/*
 * Describes four street panels to the component registry, so that content files can name them and
 * fill their fields. All four are registered in one pass, guarded by a single lookup at the top.
 */
#include "game/ui/register_panel_forms.h"

#include "engine/registry.h"
#include "game/frame/register_frame_ui.h"
#include "game/ui/cloth_form.h"
#include "game/ui/comment_box_ui.h"
#include "game/ui/map_form.h"
#include "game/ui/wonders_panel.h"

namespace game {

void RegisterPanelForms() {
  auto& r = engine::ComponentRegistry::Instance();
  // CommentBoxUI stands for the whole group: once it is found, none of the four is registered. A
  // panel added here has to go below this test, and registering CommentBoxUI elsewhere beforehand
  // would leave the other three out.
  if (r.Find("CommentBoxUI")) return;
  // Runs ahead of the panels because each of them inherits from UGuiForm, a frame type.
  RegisterFrameUiComponents();
  r.Register<CommentBoxUI>("CommentBoxUI")
      .Inherit<UGuiForm>()
      .Field("ScoreText", &CommentBoxUI::ScoreText)
      .Field("ComeText", &CommentBoxUI::ComeText)
      .Field("GoodSlider", &CommentBoxUI::GoodSlider)
      .Field("Item", &CommentBoxUI::Item)
      .Field("ItemContent", &CommentBoxUI::ItemContent)
      .Field("StarsContent", &CommentBoxUI::StarsContent)
      .Field("CloseBtn", &CommentBoxUI::CloseBtn)
      .Field("GoodText", &CommentBoxUI::GoodText)
      .Field("cardHeight", &CommentBoxUI::cardHeight);
  // Some content names here begin with an underscore; they are part of the string and must match
  // the content exactly.
  r.Register<ClothForm>("ClothForm")
      .Inherit<UGuiForm>()
      .Field("_modelRoot", &ClothForm::_modelRoot)
      .Field("_item", &ClothForm::_item)
      .Field("_content", &ClothForm::_content)
      .Field("Btn_Close", &ClothForm::Btn_Close)
      .Field("ClothTip", &ClothForm::ClothTip)
      .Field("ClothTipEnterBtn", &ClothForm::ClothTipEnterBtn)
      .Field("ClothTipExitBtn", &ClothForm::ClothTipExitBtn)
      .Field("_itemBig", &ClothForm::_itemBig)
      .Field("_contentBig", &ClothForm::_contentBig)
      .Field("_bgBig", &ClothForm::_bgBig)
      .Field("cardWidth", &ClothForm::cardWidth);
  // Only the close button and the row template come from content fields. MapForm finds its
  // scrolling list by path in OnInit, and MapItem finds the parts of a row the same way.
  r.Register<MapForm>("MapForm")
      .Inherit<UGuiForm>()
      .Field("CloseBtn", &MapForm::CloseBtn)
      .Field("ItemGO", &MapForm::ItemGO);
  r.Register<WondersPanel>("WondersPanel")
      .Inherit<UGuiForm>()
      .Field("LeftBtn", &WondersPanel::LeftBtn)
      .Field("RightBtn", &WondersPanel::RightBtn)
      .Field("CloseBtn", &WondersPanel::CloseBtn)
      .Field("Item", &WondersPanel::Item)
      .Field("Content", &WondersPanel::Content)
      .Field("MoveSlider", &WondersPanel::MoveSlider)
      .Field("cardWidth", &WondersPanel::cardWidth);
}

}  // namespace game
