#pragma once
// The base of every screen form: its own canvas ordered by group and position, a canvas group for
// its alpha, full alpha on opening and a 0.3 s fade (in game time) before it closes.
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/ui/ui_form_logic.h"

namespace game {

class UGuiForm : public fw::UIFormLogic {
 public:
  static constexpr float kFadeTime = 0.3f;
  static constexpr int kDepthFactor = 100;
  static constexpr int kGroupDepthFactor = 1000;

  UGuiForm() = default;
  UGuiForm(const UGuiForm& other) : fw::UIFormLogic(other) {}

  int OriginalDepth = 0;
  engine::Handle<engine::Camera> UICamera;

  // The current sorting order of the form's canvas.
  int Depth() const { return m_CachedCanvas ? m_CachedCanvas->sortingOrder : 0; }
  engine::CanvasGroup* canvasGroup() const { return m_CanvasGroup.Get(); }

  void Close() { Close(false); }
  // Stops the form's routines; at once closes now, otherwise after a fade to alpha 0.
  void Close(bool atOnce);

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnResume() override;
  void OnDepthChanged(int groupDepth, int depthInGroup) override;

  void PlayUISound(const std::string& name);
  static void SetMainFont(const std::string& font);

 protected:
  engine::Handle<engine::Canvas> m_CachedCanvas;
  engine::Handle<engine::CanvasGroup> m_CanvasGroup;
  std::vector<engine::Canvas*> m_CachedCanvasContainer;

 private:
  engine::Routine CloseCo(float duration);
  void ShowAtFullAlpha();
};

// Stretches a widget rectangle over its parent.
void StretchOverParent(engine::GameObject& obj);

}  // namespace game
