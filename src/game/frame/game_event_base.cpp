#include "game/frame/game_event_base.h"

#include "engine/log.h"
#include "framework/core/reference_pool.h"

namespace game {

void LogParamTypeMismatch(CustomEventType type, int index, const char* wanted, const char* held) {
  LOG_ERROR("event {} ({}): parameter {} read as {} but holds {}", static_cast<int>(type), CustomEventName(type),
            index, wanted, held);
}

GameEventBase* GameEventBase::Create(CustomEventType type, std::optional<EventParams> userData) {
  auto* e = fw::ReferencePool::Acquire<GameEventBase>();
  e->m_Id = static_cast<int>(type);
  e->eventType_ = type;
  e->userData_ = std::move(userData);
  return e;
}

void GameEventBase::Clear() {
  m_Id = 0;
  eventType_ = static_cast<CustomEventType>(0);
  userData_.reset();
}

}  // namespace game
