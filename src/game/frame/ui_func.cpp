#include "game/frame/ui_func.h"

#include <cstdint>

#include "framework/ui/form_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/common_dialog_form.h"
#include "game/frame/common_tip_form.h"
#include "game/frame/game_entry.h"
#include "game/frame/ui_group_names.h"

namespace game {

namespace {
// Hands `data` to the open form of `name` through `show`, or opens the form with it.
template <class Form, class Data, class Show>
void ShowOn(const char* name, const char* group, Data data, Show show) {
  fw::FormService* ui = GameEntry::UI();
  if (!ui) return;
  std::string asset = AssetUtility::GetUIFormAsset(name);
  if (fw::UIForm* form = ui->GetUIForm(asset))
    if (Form* logic = form->LogicAs<Form>()) {
      show(*logic, data);
      return;
    }
  ui->OpenUIForm(asset, group, std::move(data));
}

// At most 7 significant digits, no trailing zeros.
std::string SevenDigits(int64_t hundredths) {
  int64_t whole = hundredths / 100;
  int frac = static_cast<int>(hundredths % 100);
  int wholeDigits = whole == 0 ? 1 : static_cast<int>(std::to_string(whole).size());
  int decimals = std::max(0, std::min(2, 7 - wholeDigits));
  std::string out = std::to_string(whole);
  // Digits past the seventh are rounded off, half away from zero, as a 7-digit writer does.
  if (decimals == 0) return std::to_string(whole + (frac >= 50 ? 1 : 0));
  if (decimals == 1) {
    int tenths = (frac + 5) / 10;
    if (tenths == 10) return std::to_string(whole + 1);
    if (tenths) out += "." + std::to_string(tenths);
    return out;
  }
  if (frac == 0) return out;
  std::string f = std::to_string(frac);
  if (frac < 10) f = "0" + f;
  if (f.back() == '0') f.pop_back();
  return out + "." + f;
}
}  // namespace

void UIFunc::ShowTip(const std::string& content, std::function<void()> finishAction) {
  ShowOn<CommonTipForm>(kTipForm, UIGroupNames::TipGroup, TipsData{content, std::move(finishAction)},
                        [](CommonTipForm& f, const TipsData& d) { f.ShowTip(d); });
}

void UIFunc::ShowSpecialTip(const std::vector<std::string>& content, std::function<void()> finishAction) {
  ShowOn<CommonTipForm>(kTipForm, UIGroupNames::TipGroup, SpecialData{content, std::move(finishAction)},
                        [](CommonTipForm& f, const SpecialData& d) { f.ShowSpecialTip(d); });
}

void UIFunc::ShowDialog(DiaLogType type, std::function<void()> success, std::function<void()> fail) {
  ShowOn<CommonDialogForm>(kDialogForm, UIGroupNames::DialogGroup,
                           CommonDialogData{std::move(success), std::move(fail), type},
                           [](CommonDialogForm& f, const CommonDialogData& d) { f.ShowDialog(d); });
}

std::string UIFunc::ShiftNumK(int cash) {
  if (cash <= 9999) return std::to_string(cash);
  // Whole hundredths of a thousand, truncated, in integers: single precision misreads 10110.
  int64_t hundredths = static_cast<int64_t>(cash) / 10;
  return SevenDigits(hundredths) + "K";
}

}  // namespace game
