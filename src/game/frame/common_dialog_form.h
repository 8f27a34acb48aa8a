#pragma once
// A yes/no dialog; each button runs its handler and closes the dialog with a fade.
#include <functional>

#include "game/frame/gm_button.h"
#include "game/frame/ugui_form.h"
#include "game/frame/ui_func.h"

namespace game {

class CommonDialogForm : public UGuiForm {
 public:
  engine::Handle<GMButton> Btn_Yes;
  engine::Handle<GMButton> Btn_No;
  std::function<void()> SuccessHandle;
  std::function<void()> FailHandle;
  DiaLogType type = DiaLogType::StagePlay;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void ShowDialog(const CommonDialogData& data);
};

}  // namespace game
