/*
 * Holds the event helper's untemplated part: firing without parameters and the shared log for
 * calls that cannot go through.
 */
#include "game/frame/event_extension.h"

#include "engine/log.h"

namespace game {

void EventExtension::FireWithoutData(fw::EventComponent* events, CustomEventType type, const void* sender) {
  if (!events) { MissingService("Fire", type); return; }
  events->Fire(sender, GameEventBase::Create(type, std::nullopt));
}

// The constant false lets Subscribe log and report failure in one return statement.
bool EventExtension::MissingService(const char* what, CustomEventType type) {
  LOG_ERROR("{} of event {} ({}) without an event service or handler", what, static_cast<int>(type),
            CustomEventName(type));
  return false;
}

}  // namespace game
