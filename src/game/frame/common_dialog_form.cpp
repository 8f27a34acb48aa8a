/*
 * Wires both buttons once in OnInit; a click reads the handler fields at that moment, so
 * ShowDialog can set them later.
 */
#include "game/frame/common_dialog_form.h"

#include "engine/log.h"

namespace game {

void CommonDialogForm::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  if (Btn_Yes) {
    Btn_Yes->onClick.RemoveAllListeners();
    Btn_Yes->onClick.AddListener([this] {
      // The handler runs first, while the form has not yet been closed.
      if (SuccessHandle) SuccessHandle();
      Close();
    });
  }
  if (Btn_No) {
    Btn_No->onClick.RemoveAllListeners();
    Btn_No->onClick.AddListener([this] {
      if (FailHandle) FailHandle();
      Close();
    });
  }
}

void CommonDialogForm::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // Given a pointer, any_cast yields null for another type instead of throwing, which leads to the
  // log line.
  if (const auto* data = std::any_cast<CommonDialogData>(&userData)) ShowDialog(*data);
  else LOG_ERROR("the dialog form was opened without its dialog data");
}

void CommonDialogForm::ShowDialog(const CommonDialogData& data) {
  SuccessHandle = data.SuccessHandle;
  FailHandle = data.FailHandle;
  type = data.type;
}

}  // namespace game
