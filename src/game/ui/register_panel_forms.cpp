#include "game/ui/register_panel_forms.h"

#include "engine/registry.h"
#include "game/frame/register_frame_ui.h"
#include "game/ui/comment_box_ui.h"

namespace game {

void RegisterPanelForms() {
  auto& r = engine::ComponentRegistry::Instance();
  if (r.Find("CommentBoxUI")) return;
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
}

}  // namespace game
