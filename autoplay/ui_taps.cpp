/*
 * Finds widgets in open forms and decides whether a finger could hit them. A lookup goes from form
 * name to form, to its root object, to the child at a path, and a gap at any step gives null.
 * TapPoint then takes the centre of the widget's box and checks by raycast what lies there.
 */
#include "autoplay/ui_taps.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast.h"
#include "framework/ui/form_service.h"
#include "framework/ui/ui_form.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_entry.h"

namespace autoplay {

namespace {
fw::UIForm* OpenForm(const std::string& formName) {
  fw::FormService* ui = game::GameEntry::UI();
  return ui ? ui->GetUIForm(game::AssetUtility::GetUIFormAsset(formName)) : nullptr;
}
bool Within(engine::Transform& t, engine::Transform& widget) {
  // The walk starts at `t` itself, so a widget lies within itself, and a label inside a button
  // counts as the button.
  for (engine::Transform* at = &t; at; at = at->parent())
    if (at == &widget) return true;
  return false;
}

}  // namespace

bool FormOpen(const std::string& formName) { return OpenForm(formName) != nullptr; }

engine::GameObject* FormWidget(const std::string& formName, const std::string& path) {
  fw::UIForm* form = OpenForm(formName);
  engine::GameObject* root = form ? form->Handle() : nullptr;
  engine::Transform* t = root ? root->transform().Find(path) : nullptr;
  if (!t || !t->gameObject().activeInHierarchy()) return nullptr;
  return &t->gameObject();
}

std::optional<engine::Rect> WidgetBox(engine::GameObject& widget) {
  auto* rect = widget.activeInHierarchy() ? widget.GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  rect->Refresh();
  return rect->ScreenRect();
}

std::optional<engine::Vec2> TapPoint(engine::GameObject& widget) {
  std::optional<engine::Rect> box = WidgetBox(widget);
  if (!box) return std::nullopt;
  const engine::Vec2 at = box->center();
  // Something drawn over the widget (a card left open) would take the tap instead.
  std::vector<engine::UiHit> hits = engine::RaycastUi(at);
  // The front hit is taken as the topmost. A widget with nothing to hit at its centre gets no tap
  // point either.
  if (hits.empty() || !Within(hits.front().graphic->transform(), widget.transform())) return std::nullopt;
  return at;
}

}  // namespace autoplay
