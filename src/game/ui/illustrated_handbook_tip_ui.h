#pragma once
// The card of one handbook entry: picture, name, description, up to two further lines and a
// green special line. A card opened from the book returns to the book; one that popped up does
// not. The first card ever closed unlocks the handbook button.
#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "game/data/text_rows.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"

namespace game {

class IllustratedHandbookTipUI : public UGuiForm {
 public:
  static constexpr const char* kSpecialOpen = "<color='#09FF00'>";
  static constexpr const char* kSpecialClose = "</color>";

  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Text> NameText;
  engine::Handle<engine::Text> DecText;
  engine::Handle<engine::GameObject> DecOne;
  engine::Handle<engine::GameObject> DecTwo;
  engine::Handle<engine::GameObject> DecThree;
  engine::Handle<engine::Text> DecOneText;
  engine::Handle<engine::Text> DecTwoText;
  engine::Handle<engine::Text> DecThreeText;
  engine::Handle<GMButton> CloseBtn;

  void OnInit(const fw::UserData& userData) override;
  // With a TBarchives row the card shows it; without, the template stays as it is.
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;

 private:
  void Fill(const TBarchives& row);
  void OnClickClose();
};

}  // namespace game
