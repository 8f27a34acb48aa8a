/*
 * Puts a tax bubble over each seated guest that an event announces. OnInit prepares one bubble
 * pool per guest kind, OnOpen subscribes to the two events, and each event adds a TaxUI to the
 * list. OnUpdate drives the listed bubbles and drops those that ask to be removed, and OnClose
 * unsubscribes before shutting the rest. The pools must exist before the first event arrives,
 * which the order of init and open provides.
 */
#include "game/activities/rich_man_tax_form.h"

#include <memory>

#include "engine/instantiate.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/customer.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/simple_pool.h"

namespace game {

void RichManTaxForm::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  // The templates are only sources for copies, so they stay hidden themselves.
  if (OffsetGo) OffsetGo->SetActive(false);
  if (StomachGo) StomachGo->SetActive(false);
  // Idle bubbles hang with every other pooled copy; without the boot scene, under the form's own
  // hidden "Pool".
  _pool = FindPoolRoot();
  if (!_pool) _pool = transform().Find("Pool");
  if (!_pool) {
    LOG_ERROR("{}: no 'Pool' object; the bubbles hang under the form", kFormName);
    _pool = &transform();
  }
  MakePool(kRichManPool, OffsetGo.Get(), kRichManIdle);
  MakePool(kStomachPool, StomachGo.Get(), kStomachIdle);
}

// The pool keeps its own detached copy of the template: the form's child may go with the form.
void RichManTaxForm::MakePool(const char* name, const engine::GameObject* templ, int maxIdle) {
  // A missing template costs only its own pool; the other one is still made.
  if (!templ) {
    LOG_ERROR("{}: no bubble template for the '{}' pool", kFormName, name);
    return;
  }
  std::shared_ptr<engine::GameObject> copy = engine::Instantiator::CloneDetached(*templ);
  engine::Instantiator::MarkTemplate(*copy, true);
  SimplePool::Instance().CreatePool(name, std::move(copy), 1, maxIdle, _pool.Get());
}

void RichManTaxForm::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::ShowStomachTaxUI, this,
                            &RichManTaxForm::OnShowStomachTaxUI);
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::ShowTaxUI, this, &RichManTaxForm::OnShowTaxUI);
}

void RichManTaxForm::OnClose(bool isShutdown, const fw::UserData& userData) {
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::ShowStomachTaxUI, this,
                              &RichManTaxForm::OnShowStomachTaxUI);
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::ShowTaxUI, this, &RichManTaxForm::OnShowTaxUI);
  // Unsubscribing above comes first, so no event adds a bubble while the list is being emptied.
  // Each bubble is shut before its owner pointer is dropped.
  for (auto& tax : _taxesList) tax->Shut();
  _taxesList.clear();
  UGuiForm::OnClose(isShutdown, userData);
}

void RichManTaxForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // Finished bubbles are gathered first because erasing inside the loop would invalidate its
  // iterator. One that sets NeedRemove during its own Update is taken out on the next frame.
  std::vector<TaxUI*> removes;
  for (auto& tax : _taxesList) {
    if (tax->NeedRemove) removes.push_back(tax.get());
    else tax->Update(static_cast<float>(elapseSeconds), static_cast<float>(realElapseSeconds));
  }
  // The raw pointers stay valid while others are erased, since the list moves only the owning
  // pointers and not the bubbles.
  for (TaxUI* tax : removes) {
    tax->Shut();
    std::erase_if(_taxesList, [tax](const std::unique_ptr<TaxUI>& t) { return t.get() == tax; });
  }
}

void RichManTaxForm::AddTax(const GameEventBase& e, bool stomach) {
  // Both events carry the guest as parameter 0; without it there is nothing for a bubble to
  // follow, so the event is dropped.
  Role* guest = e.GetClassParam<Customer>(0);
  if (!guest) {
    LOG_ERROR("{}: a seated-guest event without its guest", kFormName);
    return;
  }
  auto tax = std::make_unique<TaxUI>();
  auto* root = GetComponent<engine::RectTransform>();
  if (stomach) tax->InitStomach(StomachGo.Get(), *guest, root);
  else tax->Init(OffsetGo.Get(), *guest, root);
  // Added only after its Init, so OnUpdate never meets a half-prepared bubble.
  _taxesList.push_back(std::move(tax));
}

void RichManTaxForm::OnShowTaxUI(const void*, const GameEventBase& e) { AddTax(e, false); }

void RichManTaxForm::OnShowStomachTaxUI(const void*, const GameEventBase& e) { AddTax(e, true); }

void RegisterRichManTaxForm() {
  auto& r = engine::ComponentRegistry::Instance();
  if (r.Find("RichManTaxForm")) return;
  r.Register<RichManTaxForm>("RichManTaxForm")
      .Inherit<UGuiForm>()
      .Field("OffsetGo", &RichManTaxForm::OffsetGo)
      .Field("StomachGo", &RichManTaxForm::StomachGo);
}

}  // namespace game
