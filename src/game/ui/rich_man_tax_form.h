#pragma once
// The guest-tax layer ("RichManTaxUI", group "Low"): open for the whole run, it keeps the pools of
// the rich man's and the big eater's bubbles and listens for the two guests being seated.
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "game/frame/game_event_base.h"
#include "game/frame/ugui_form.h"

namespace game {

class RichManTaxForm : public UGuiForm {
 public:
  static constexpr const char* kFormName = "RichManTaxUI";
  static constexpr const char* kRichManPool = "RichManTax";
  static constexpr const char* kStomachPool = "StomachTax";
  static constexpr int kRichManIdle = 10;
  static constexpr int kStomachIdle = 3;

  // The bubble templates, hidden children of the form.
  engine::Handle<engine::GameObject> OffsetGo;
  engine::Handle<engine::GameObject> StomachGo;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;

  // The bubbles themselves come with the guest taxes; a seated guest is only heard for now.
  void OnShowTaxUI(const void* sender, const GameEventBase& e);
  void OnShowStomachTaxUI(const void* sender, const GameEventBase& e);

  engine::Transform* PoolRoot() const { return _pool.Get(); }

 private:
  void MakePool(const char* name, const engine::GameObject* templ, int maxIdle);

  engine::Handle<engine::Transform> _pool;
};

void RegisterRichManTaxForm();

}  // namespace game
