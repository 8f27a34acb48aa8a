/*
 * Shows or hides the box and the pad from one flag, _isUnlock. Start sets it from the guide state
 * and subscribes to GuideCashing, whose handler can raise it later; both go through ShowObjects.
 * The pad's trigger is given the static OpenComments, so opening the screen needs no building
 * object.
 */
#include "game/world/comment_building.h"

#include "engine/game_object.h"
#include "framework/ui/form_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/ui_group_names.h"
#include "game/progress/global.h"
#include "game/world/trigger_area.h"

namespace game {

namespace {
engine::GameObject* ChildOf(engine::GameObject& parent, const char* name) {
  engine::Transform* t = parent.transform().FindChild(name);
  return t ? &t->gameObject() : nullptr;
}
}  // namespace

void CommentBuilding::OpenComments() {
  fw::FormService* ui = GameEntry::UI();
  if (!ui) return;
  const std::string asset = AssetUtility::GetUIFormAsset(kForm);
  // Standing on the pad again while the screen is up opens no second copy.
  if (ui->HasUIForm(asset)) return;
  ui->OpenUIForm(asset, UIGroupNames::DefaultGroup);
}

void CommentBuilding::Start() {
  _started = true;
  _isUnlock = !Global::Instance().IsInGuideStape();
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::GuideCashing, this, &CommentBuilding::OnGuideCashing);
  _box = ChildOf(gameObject(), "CommentBox");
  _triggerPoint = ChildOf(gameObject(), "OpenUiFromTrriger");
  if (engine::GameObject* pad = _triggerPoint.Get()) {
    if (auto* trigger = pad->GetComponentInChildren<OpenUiFormTrigger>(true)) trigger->Init(kPadName, &OpenComments);
  }
  ShowObjects();
}

void CommentBuilding::ShowObjects() {
  if (engine::GameObject* box = _box.Get()) box->SetActive(_isUnlock);
  if (engine::GameObject* pad = _triggerPoint.Get()) pad->SetActive(_isUnlock);
}

void CommentBuilding::OnGuideCashing(const void*, const GameEventBase&) {
  // The event can arrive with the guide still on and is then ignored. Once raised, the flag is not
  // lowered by later events.
  if (Global::Instance().IsInGuideStape()) return;
  _isUnlock = true;
  ShowObjects();
}

void CommentBuilding::OnDestroy() {
  // Without Start there is no subscription to remove. Otherwise it must go, or the event would
  // call a dead object.
  if (!_started) return;
  EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::GuideCashing, this, &CommentBuilding::OnGuideCashing);
}

}  // namespace game
