#pragma once
// The wonders panel: one card per wonder with its name and its two lasting revenue bonuses, drawn
// owned or locked for the current street, paged with a left and a right button. While it is open
// it holds the special-play flag, so the player stands still and the guide markers hide.
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "game/data/stage_rows.h"
#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"
#include "kit/tween/tween.h"

namespace game {

struct WondersData {
  static constexpr const char* BlackBgName = "pelm_wonders_idlabelg";
  static constexpr const char* BgName = "pelm_wonders_idlabel";
  static constexpr const char* BlackcolorName = "#909090";
  static constexpr const char* colorName1 = "#FFBF27";
  static constexpr const char* colorName2 = "#FF7D27";

  engine::Handle<engine::GameObject> Entity;
  TBWonder Wonder;
  engine::Handle<engine::Image> Icon, NameBg;
  engine::Handle<engine::Text> NameText, FoodText, OutLineText, UnlockText, FoodAddText, OutLineAddText;
  engine::Handle<engine::GameObject> IconBg1, IconBg2, Lock;
  bool Unlocked = false;

  void Init();
  void Showlock();
  void ShowUnLock();
  // A bonus fraction as the card writes it: 0.05 is "5%".
  static std::string Percent(float fraction);
};

class WondersPanel : public UGuiForm {
 public:
  static constexpr const char* kFormName = "WondersPanel";
  static constexpr int kLockCaption = 86, kFoodCaption = 84, kOfflineCaption = 85;
  static constexpr float kPageSeconds = 0.5f;

  engine::Handle<GMButton> LeftBtn, RightBtn, CloseBtn;
  engine::Handle<engine::GameObject> Item;
  engine::Handle<engine::Transform> Content;
  engine::Handle<engine::Slider> MoveSlider;
  // Cards sit in a row this far apart (there is no layout component).
  float cardWidth = 600;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;

  void Page(int step);
  const std::vector<WondersData>& Cards() const { return _wondersDatas; }
  int PageIndex() const { return id; }
  bool Scrolling() const { return _tweener.IsPlaying(); }

 private:
  void RefreshButtons();

  std::vector<WondersData> _wondersDatas;
  int id = 0;
  int allCount = 0;
  kit::Tween _tweener;
};

}  // namespace game
