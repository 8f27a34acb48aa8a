/*
 * Shows a card for one caught fish and closes it after a delay. Opening with a TBFishing row
 * stores that row, fills the widgets from the item table and starts a timer; the button and the
 * timer both end in Close, and OnClose cancels the timer and clears the row. If the fishing farm
 * is full at that point, a second timer shows a tip, calls StartFishPlay with false and closes the
 * fishing panel if it is found. RegisterFishForms registers both fishing forms and their fields
 * with the component registry.
 */
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "framework/ui/form_service.h"
#include "game/activities/fish_play_ui_panel.h"
#include "game/buildings/fishing_farm.h"
#include "game/data/item_rows.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/timer_manager.h"
#include "game/frame/ui_func.h"
#include "game/progress/game_play_manager.h"

namespace game {

namespace {

// Gives null when the service or the table is absent, so callers need a single null test.
const TBItemBase* ItemRow(int id) {
  auto* tables = fw::Framework::Get<fw::DataTableService>();
  const auto* items = tables ? tables->GetDataTable<TBItemBase>() : nullptr;
  return items ? items->GetRow(id) : nullptr;
}

// A null row hides the image's object, so no earlier picture stays on show.
void ShowIcon(engine::Handle<engine::Image>& image, const TBItemBase* row) {
  if (!image) return;
  image->gameObject().SetActive(row != nullptr);
  if (row) LoadImageTool::LoadImage(image.Get(), "Icon/" + row->Icon, true);
}

}  // namespace

// Integer division drops the remainder: 50 against 20 gives 2. A zero or negative divisor gives no
// value, which Fill treats as nothing to compare.
std::optional<int> FishRewardUI::Multiple(int left, int right) {
  if (right <= 0) return std::nullopt;
  return left / right;
}

void FishRewardUI::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { Close(true); });
}

void FishRewardUI::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  _currentRow.reset();
  _timerID = 0;
  // The cast yields null when the data holds another type or nothing. No timer starts then, so the
  // card waits for its button, and OnClose skips the full check.
  const auto* row = std::any_cast<TBFishing>(&userData);
  if (!row) return;
  _currentRow = *row;
  Fill(*row);
  _timerID = TimerManager::Instance().AddTimer(0, 1, kSelfCloseSeconds, [this] {
    // Zeroed before Close, because OnClose would otherwise cancel the timer that is running this
    // callback.
    _timerID = 0;
    Close(true);
  });
}

void FishRewardUI::Fill(const TBFishing& row) {
  SoundVolumeModule::Instance().PlaySound(row.Mark == 1 ? kSoundSpecial : kSoundPlain, "Scene", false, 0);
  const TBItemBase* catchRow = ItemRow(row.OutId);
  if (!catchRow) LOG_ERROR("catch card: no item row {}", row.OutId);
  ShowIcon(Icon, catchRow);
  if (Root) {
    // The comparison needs both dishes priced: a missing row or a free dish hides it.
    const TBItemBase* other = catchRow && catchRow->CostShow != 0 ? ItemRow(catchRow->CostShow) : nullptr;
    // Output leads to a further item row whose Cost is displayed, while the tip icons come from
    // the catch and the compared item themselves.
    const TBItemBase* leftDish = catchRow ? ItemRow(catchRow->Output) : nullptr;
    const TBItemBase* rightDish = other ? ItemRow(other->Output) : nullptr;
    std::optional<int> times = leftDish && rightDish ? Multiple(leftDish->Cost, rightDish->Cost) : std::nullopt;
    // A CostShow of 0 means there is no comparison and is not logged; a nonzero id that yields no
    // multiple is reported.
    if (catchRow && catchRow->CostShow != 0 && !times)
      LOG_ERROR("catch card: item {} compares with {} but a dish row is missing or free", row.OutId, catchRow->CostShow);
    Root->SetActive(times.has_value());
    // A value here proves that both dish rows and the compared row exist, so they are used without
    // further tests. Costs of 50 and 20 show "X2".
    if (times) {
      if (LeftValue) LeftValue->text = std::to_string(leftDish->Cost);
      if (RightValue) RightValue->text = std::to_string(rightDish->Cost);
      if (MultipleValue) MultipleValue->text = "X" + std::to_string(*times);
      ShowIcon(TipIconLeft, catchRow);
      ShowIcon(TipIconRight, other);
    }
  }
  const bool special = row.Mark == 1;
  if (Light) Light->SetActive(special);
  if (IconEff) {
    IconEff->gameObject().SetActive(special && catchRow);
    if (special && catchRow) LoadImageTool::LoadImage(IconEff.Get(), "Icon/" + catchRow->Icon, true);
  }
}

void FishRewardUI::OnClose(bool isShutdown, const fw::UserData& userData) {
  if (_timerID) TimerManager::Instance().CancelTimer(_timerID);
  _timerID = 0;
  // Read before the reset, since the full check below depends on whether a row was shown.
  const bool hadRow = _currentRow.has_value();
  _currentRow.reset();
  UGuiForm::OnClose(isShutdown, userData);
  // The base close must run in either case, so this return comes after it.
  if (isShutdown || !hadRow) return;
  auto* pier = dynamic_cast<FishingFarm*>(GamePlayManager::Instance().FishBuild.Get());
  if (!pier || !pier->IsFull()) return;
  // The callback captures nothing of the form, which is already closing; it looks up the service
  // and the panel when it fires.
  TimerManager::Instance().AddTimer(0, 1, kFullCheckDelay, [] {
    UIFunc::ShowTip(LanguageTool::GetLang(kTipBasketFull));
    GamePlayManager::Instance().StartFishPlay(false, nullptr);
    fw::FormService* ui = GameEntry::UI();
    if (!ui) return;
    if (fw::UIForm* panel = ui->GetUIForm(AssetUtility::GetUIFormAsset(FishPlayUIPanel::kFormName)))
      ui->CloseUIForm(panel);
  });
}

void RegisterFishForms() {
  auto& r = engine::ComponentRegistry::Instance();
  // A repeated call stops here; the first form's name stands for both registrations.
  if (r.Find(FishPlayUIPanel::kFormName)) return;
  r.Register<FishPlayUIPanel>(FishPlayUIPanel::kFormName)
      .Inherit<UGuiForm>()
      .Field("StateOne", &FishPlayUIPanel::StateOne)
      .Field("StateTwo", &FishPlayUIPanel::StateTwo)
      .Field("LostSign", &FishPlayUIPanel::LostSign)
      .Field("Hand", &FishPlayUIPanel::Hand)
      .Field("StartBtn", &FishPlayUIPanel::StartBtn)
      .Field("Closebtn", &FishPlayUIPanel::Closebtn)
      .Field("FishClickBtn", &FishPlayUIPanel::FishClickBtn)
      .Field("ProgressSlider", &FishPlayUIPanel::ProgressSlider)
      .Field("TimeText", &FishPlayUIPanel::TimeText)
      .Field("ButtonAnimator", &FishPlayUIPanel::ButtonAnimator)
      .Field("AddTimer", &FishPlayUIPanel::AddTimer);
  r.Register<FishRewardUI>(FishRewardUI::kFormName)
      .Inherit<UGuiForm>()
      .Field("Icon", &FishRewardUI::Icon)
      .Field("IconEff", &FishRewardUI::IconEff)
      .Field("TipIconLeft", &FishRewardUI::TipIconLeft)
      .Field("TipIconRight", &FishRewardUI::TipIconRight)
      .Field("LeftValue", &FishRewardUI::LeftValue)
      .Field("RightValue", &FishRewardUI::RightValue)
      .Field("MultipleValue", &FishRewardUI::MultipleValue)
      .Field("Root", &FishRewardUI::Root)
      .Field("Light", &FishRewardUI::Light)
      .Field("CloseBtn", &FishRewardUI::CloseBtn);
}

}  // namespace game
