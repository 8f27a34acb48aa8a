/*
 * Builds a row of cards from the wonder table and lets the player page through them. OnInit
 * creates the cards once; each OnOpen then decides anew which are owned in the current scene.
 * Paging never moves the cards directly: Page tweens the slider, and the slider's listener shifts
 * Content. The page index, the card count and the slider value must therefore agree, with slider
 * values 0 to 1 spanning the first to the last card.
 */
#include "game/ui/wonders_panel.h"

#include <algorithm>
#include <cstdio>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "game/frame/game.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/procedures.h"
#include "game/frame/ui_extension.h"
#include "game/progress/game_play_manager.h"
#include "game/progress/global.h"
#include "game/ui/main_form.h"
#include "kit/tween/tweens.h"

namespace game {

namespace {

template <class Row>
const fw::DataTable<Row>* TableOf() {
  auto* tables = fw::Framework::Get<fw::DataTableService>();
  return tables ? tables->GetDataTable<Row>() : nullptr;
}

engine::GameObject* ChildObject(engine::Transform& parent, const char* path) {
  engine::Transform* t = parent.Find(path);
  return t ? &t->gameObject() : nullptr;
}

void Show(const engine::Handle<engine::GameObject>& o, bool shown) {
  if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}

void Paint(const engine::Handle<engine::Text>& text, const char* color) {
  if (engine::Text* t = text.Get()) t->color = ParseHtmlColor(color);
}

}  // namespace

// Seven significant digits hide float noise, and %g drops trailing zeros. 0.15f * 100 lands
// slightly above 15 but prints as "15%", while 0.125 gives "12.5%".
std::string WondersData::Percent(float fraction) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(fraction * 100.0f));
  return std::string(text) + "%";
}

// Entity and Wonder must be set before this call, since the child lookups start at Entity and the
// texts come from Wonder. Texts the template lacks are skipped.
void WondersData::Init() {
  engine::Transform& t = Entity->transform();
  Icon = UIExtension::GetComponent<engine::Image>(t, "Icon");
  NameText = UIExtension::GetComponent<engine::Text>(t, "Title/Text");
  NameBg = UIExtension::GetComponent<engine::Image>(t, "Title");
  IconBg1 = ChildObject(t, "Bg1");
  IconBg2 = ChildObject(t, "Bg2");
  Lock = ChildObject(t, "Lock");
  FoodText = UIExtension::GetComponent<engine::Text>(t, "Food/Value");
  OutLineText = UIExtension::GetComponent<engine::Text>(t, "Out/Value");
  UnlockText = UIExtension::GetComponent<engine::Text>(t, "Lock/Text");
  FoodAddText = UIExtension::GetComponent<engine::Text>(t, "Food/FoodText");
  OutLineAddText = UIExtension::GetComponent<engine::Text>(t, "Out/OutText");
  if (NameText) NameText->text = LanguageTool::GetLang(Wonder.Words);
  if (FoodText) FoodText->text = Percent(Wonder.BuffScale1);
  if (OutLineText) OutLineText->text = Percent(Wonder.BuffScale2);
  if (UnlockText) UnlockText->text = LanguageTool::GetLang(WondersPanel::kLockCaption);
  if (FoodAddText) FoodAddText->text = LanguageTool::GetLang(WondersPanel::kFoodCaption);
  if (OutLineAddText) OutLineAddText->text = LanguageTool::GetLang(WondersPanel::kOfflineCaption);
}

// Sets every part that ShowUnLock sets, so a card can be switched either way on any opening.
void WondersData::Showlock() {
  Unlocked = false;
  Show(IconBg1, false);
  Show(IconBg2, true);
  LoadImageTool::LoadImage(NameBg.Get(), std::string("UIWonders/") + BlackBgName, false);
  // The locked picture has its own image: a ShowIcon of "tower" loads "Icon/blackTower" only if
  // the row spells it that way, as the name is appended unchanged.
  LoadImageTool::LoadImage(Icon.Get(), "Icon/black" + Wonder.ShowIcon, false);
  Paint(FoodText, BlackcolorName);
  Paint(OutLineText, BlackcolorName);
  Show(Lock, true);
}

void WondersData::ShowUnLock() {
  Unlocked = true;
  Show(IconBg1, true);
  Show(IconBg2, false);
  LoadImageTool::LoadImage(NameBg.Get(), std::string("UIWonders/") + BgName, false);
  LoadImageTool::LoadImage(Icon.Get(), "Icon/" + Wonder.ShowIcon, false);
  Paint(FoodText, colorName1);
  Paint(OutLineText, colorName2);
  Show(Lock, false);
}

void WondersPanel::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  _wondersDatas.clear();
  if (const auto* wonders = TableOf<TBWonder>())
    for (const TBWonder& row : wonders->GetAllRows()) {
      // Without a card template the panel simply has no cards.
      if (!Item) break;
      WondersData card;
      card.Entity = engine::Instantiate(*Item, Content.Get());
      card.Wonder = row;
      // The vector's size before the push is the new card's index. At a width of 600 the first
      // card sits at x = 0 and the third at 1200.
      if (auto* rect = card.Entity->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({static_cast<float>(_wondersDatas.size()) * cardWidth, 0});
      // The texts are filled in before the card is activated.
      card.Init();
      card.Entity->SetActive(true);
      _wondersDatas.push_back(card);
    }
  allCount = static_cast<int>(_wondersDatas.size());
  auto wire = [](engine::Handle<GMButton>& button, std::function<void()> action) {
    if (GMButton* b = button.Get()) b->onClick.AddListener(std::move(action));
  };
  wire(CloseBtn, [this] { Close(); });
  wire(LeftBtn, [this] { Page(-1); });
  wire(RightBtn, [this] { Page(1); });
  // The bar's value scrolls the card row.
  if (engine::Slider* slider = MoveSlider.Get())
    slider->onValueChanged.AddListener([this](float value) {
      // Content is looked up on each change, so a transform that has gone away is skipped.
      engine::Transform* content = Content.Get();
      auto* rect = content ? content->gameObject().GetComponent<engine::RectTransform>() : nullptr;
      // The row moves left as the value grows. With four cards 600 wide, a value of 1/3 gives x =
      // -600, which brings the second card to the front. One card has nothing to scroll.
      if (rect && allCount > 1) rect->SetAnchoredPosition({-value * static_cast<float>(allCount - 1) * cardWidth, 0});
    });
}

void WondersPanel::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // Held for as long as the panel is open; OnClose resets it, so the two calls must stay paired.
  GamePlayManager::Instance().SetPlayerCanMove(true);
  Game* game = CurrentGame();
  // The running game's scene comes first; the global one is used only when no game runs.
  const int sceneId = game ? game->SceneId() : Global::Instance().CurrentSceneId();
  std::vector<int> unlocked;
  const auto* plays = TableOf<TBSpecialPlay>();
  for (int playId : Global::Instance().GetSceneWonders(sceneId)) {
    const TBSpecialPlay* play = plays ? plays->GetRow(playId) : nullptr;
    if (!play) {
      LOG_ERROR("wonders panel: owned wonder {} of scene {} has no SpecialPlay row; it is skipped", playId, sceneId);
      continue;
    }
    // Owned ids are keys of the special-play table, not wonder ids. The row's SpecialPlay value is
    // what a card's Wonder.Id is compared with: owned play 12 whose SpecialPlay is 3 unlocks
    // wonder 3.
    unlocked.push_back(play->SpecialPlay);
  }
  // Every card is redrawn, because the scene may differ from the one at the last opening.
  for (WondersData& card : _wondersDatas) {
    if (std::find(unlocked.begin(), unlocked.end(), card.Wonder.Id) != unlocked.end()) card.ShowUnLock();
    else card.Showlock();
  }
  // Every opening starts at the first card.
  _tweener.Kill();
  id = 0;
  // SetValue is used rather than the silent setter so that the listener can bring the row back.
  // The old tween has to be stopped first, or it would pull the slider away again.
  if (MoveSlider) MoveSlider->SetValue(0);
  if (LeftBtn) LeftBtn->gameObject().SetActive(false);
  if (RightBtn) RightBtn->gameObject().SetActive(allCount != 1);
}

// Each button hides at its own end: with four cards, left at index 0 and right at index 3.
void WondersPanel::RefreshButtons() {
  if (LeftBtn) LeftBtn->gameObject().SetActive(id != 0);
  if (RightBtn) RightBtn->gameObject().SetActive(id != allCount - 1);
}

void WondersPanel::Page(int step) {
  // Below two cards there is nowhere to page, and the division by allCount - 1 further down would
  // be by zero.
  if (allCount < 2) return;
  id = std::clamp(id + step, 0, allCount - 1);
  RefreshButtons();
  // A quick second press replaces the running tween, so two do not drive the slider at once. With
  // five cards, index 1 aims at 1/4 = 0.25.
  _tweener.Kill();
  if (engine::Slider* slider = MoveSlider.Get())
    _tweener = kit::Value(*slider, static_cast<float>(id) / static_cast<float>(allCount - 1), kPageSeconds);
}

void WondersPanel::OnClose(bool isShutdown, const fw::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  GamePlayManager::Instance().SetPlayerCanMove(false);
}

}  // namespace game
