/*
 * Fills a card from the handbook row passed at opening and, when it closes, moves the handbook's
 * progress on. The click handler decides whether to reopen the book, while OnClose does the
 * unlocking, so that part also runs when the card is closed by other means than its button. Both
 * rely on the state of the shared handbook manager.
 */
#include "game/ui/illustrated_handbook_tip_ui.h"

#include "framework/ui/form_service.h"
#include "game/data/text_readers.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"
#include "game/frame/ui_group_names.h"
#include "game/progress/illustrated_handbook_manager.h"

namespace game {

namespace {
// A hidden line keeps its old text, which does no harm because showing it again writes new content
// first. Either pointer may be null.
void ShowLine(engine::GameObject* line, engine::Text* text, bool shown, const std::string& content) {
  if (line) line->SetActive(shown);
  if (shown && text) text->text = content;
}
}  // namespace

void IllustratedHandbookTipUI::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { OnClickClose(); });
}

void IllustratedHandbookTipUI::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // The pointer form of any_cast gives null instead of throwing when the data is empty or of
  // another type.
  if (const auto* row = std::any_cast<TBarchives>(&userData)) Fill(*row);
}

void IllustratedHandbookTipUI::Fill(const TBarchives& row) {
  LoadImageTool::LoadImage(Icon.Get(), "ArchivesIcon/" + row.PicIId, true);
  if (NameText) NameText->text = LanguageTool::GetLang(row.ItemName);
  if (DecText) DecText->text = LanguageTool::GetLang(row.ItemDescribe);
  // Two lines fit at most: with one entry DecTwo is hidden, and a third entry would be ignored.
  // The size checks also guard the indexing.
  const std::vector<int32_t> lines = InformationLines(row);
  ShowLine(DecOne.Get(), DecOneText.Get(), !lines.empty(), lines.empty() ? "" : LanguageTool::GetLang(lines[0]));
  ShowLine(DecTwo.Get(), DecTwoText.Get(), lines.size() > 1, lines.size() > 1 ? LanguageTool::GetLang(lines[1]) : "");
  const bool special = row.SpecialIformation != 0;
  ShowLine(DecThree.Get(), DecThreeText.Get(), special,
           special ? kSpecialOpen + LanguageTool::GetLang(row.SpecialIformation) + kSpecialClose : "");
}

void IllustratedHandbookTipUI::OnClickClose() {
  if (!IllustratedHandbookManager::Instance().IsFormManager)
    if (fw::FormService* ui = GameEntry::UI())
      ui->OpenUIForm(AssetUtility::GetUIFormAsset(IllustratedHandbookManager::kBookForm), UIGroupNames::DefaultGroup);
  Close();
}

void IllustratedHandbookTipUI::OnClose(bool isShutdown, const fw::UserData& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  if (isShutdown) return;
  IllustratedHandbookManager& handbook = IllustratedHandbookManager::Instance();
  if (!handbook.IsUnlockIllustratedHandbook()) {
    // Set before the event goes out, so a listener that asks the manager already sees the handbook
    // unlocked, and later closes do not fire it again.
    handbook.SetIsUnlockIllustratedHandbook(true);
    EventExtension::Fire(GameEntry::Event(), CustomEventType::UnlockIllustratedHandbook, this, true);
  }
  handbook.GetShowIllustratedHandbook();
}

}  // namespace game
