/*
 * Numbers tutorial markers and turns each create or remove call into an immediate event with this
 * manager as sender. It also reads tutorial points from the table and sends tutorial steps to
 * analytics with the profile's cash and scene. The two id counters are the only state it keeps
 * between calls.
 */
#include "game/progress/guide_manager.h"

#include "engine/log.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/data/activity_readers.h"
#include "game/progress/global.h"
#include "game/progress/progress_tables.h"

namespace game {

namespace {
ProfileHost& Host() { return Global::Instance().Host(); }
}  // namespace

int GuideManager::CreateBubble(engine::Transform* target, const std::string& iconName, GuideCondition hide,
                               float duration, GuideCondition arrowHide) {
  // Raising the counter first makes the first id 1, so 0 is not handed out at the start. Arrows
  // count separately: a bubble and an arrow can both be 1, so an id must go back to the matching
  // destroy method.
  const int id = ++_bubbleGuid;
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::CreateBubble, this, id,
                          engine::Handle<engine::Transform>(target), iconName, std::move(hide), duration,
                          std::move(arrowHide));
  return id;
}

void GuideManager::DestroyBubble(int id) {
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::RemoveBubble, this, id);
}

int GuideManager::CreateArrow(engine::Vec3 point, GuideCondition hide) {
  const int id = ++_arrowGuid;
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::CreateArrow, this, id, point, std::move(hide));
  return id;
}

void GuideManager::DestroyArrow(int id) {
  EventExtension::FireNow(GameEntry::Event(), CustomEventType::RemoveArrow, this, id);
}

std::optional<engine::Vec3> GuideManager::GetGuildPoint(int steerId) const {
  const TBSteer* row = Tables().Steer(steerId);
  if (!row) {
    LOG_ERROR("guide: no tutorial point row {}", steerId);
    return std::nullopt;
  }
  // A missing row and a malformed coordinate log different errors but return the same empty
  // result, so callers cannot tell them apart.
  std::optional<engine::Vec3> point = SteerPoint(*row);
  if (!point) LOG_ERROR("guide: tutorial point {} has coordinate \"{}\", not x|y|z", steerId, row->Coordinate);
  return point;
}

void GuideManager::SendGuideStepEvent(GuideStep step) {
  Global& profile = Global::Instance();
  Host().SendNewbieGuide(static_cast<int>(step), profile.Cash(), profile.CurrentSceneId(), Host().SceneTimeSeconds());
}

}  // namespace game
