#pragma once
// The facade through which game code shows tips and dialogs, and the cash formatter of every label.
#include <functional>
#include <string>
#include <vector>

namespace game {

struct TipsData {
  std::string content;
  std::function<void()> finishAction;
};

struct SpecialData {
  std::vector<std::string> Words;
  std::function<void()> finishAction;
};

enum class DiaLogType : int { StagePlay = 0 };

struct CommonDialogData {
  std::function<void()> SuccessHandle;
  std::function<void()> FailHandle;
  DiaLogType type = DiaLogType::StagePlay;
};

class UIFunc {
 public:
  static constexpr const char* kTipForm = "CommonTipUI";
  static constexpr const char* kDialogForm = "CommonDialogUI";

  // Hands the tip to the open tip form, or opens that form with it.
  static void ShowTip(const std::string& content, std::function<void()> finishAction = nullptr);
  static void ShowSpecialTip(const std::vector<std::string>& content, std::function<void()> finishAction = nullptr);
  static void ShowDialog(DiaLogType type, std::function<void()> success, std::function<void()> fail);

  // Up to 9999 the number itself; above, thousands truncated to hundredths with a "K" ("12.34K").
  static std::string ShiftNumK(int cash);
};

}  // namespace game
