#pragma once
// The guest-tax layer ("RichManTaxUI", group "Low"): open for the whole run, it keeps the pools of
// the rich man's and the big eater's bubbles and listens for the two guests being seated.
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "game/activities/tax_ui.h"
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

  RichManTaxForm() = default;
  // A copy (the form made from its template) starts with no bubbles of its own.
  RichManTaxForm(const RichManTaxForm& other) : UGuiForm(other), OffsetGo(other.OffsetGo), StomachGo(other.StomachGo) {}

  // The bubble templates, hidden children of the form.
  engine::Handle<engine::GameObject> OffsetGo;
  engine::Handle<engine::GameObject> StomachGo;

  void OnInit(const fw::UserData& userData) override;
  void OnOpen(const fw::UserData& userData) override;
  void OnClose(bool isShutdown, const fw::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  // A seated rich man (116) or big eater (107): a bubble over the guest.
  void OnShowTaxUI(const void* sender, const GameEventBase& e);
  void OnShowStomachTaxUI(const void* sender, const GameEventBase& e);

  engine::Transform* PoolRoot() const { return _pool.Get(); }
  const std::vector<std::unique_ptr<TaxUI>>& Taxes() const { return _taxesList; }

 private:
  void MakePool(const char* name, const engine::GameObject* templ, int maxIdle);
  void AddTax(const GameEventBase& e, bool stomach);

  engine::Handle<engine::Transform> _pool;
  std::vector<std::unique_ptr<TaxUI>> _taxesList;
};

void RegisterRichManTaxForm();

}  // namespace game
