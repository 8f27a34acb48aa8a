/*
 * Creates pooled events with an id and optional boxed parameters, and words the error logged when
 * a handler reads a parameter as the wrong type.
 */
#include "game/frame/game_event_base.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/log.h"
#include "framework/core/reference_pool.h"

namespace game {

namespace {
std::string Readable(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, so it is released with free, not delete. A
  // failed demangling falls back to the raw name.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
}  // namespace

void LogParamTypeMismatch(CustomEventType type, int index, const char* wanted, const char* held) {
  LOG_ERROR("event {} ({}): parameter {} read as {} but holds {}", static_cast<int>(type), CustomEventName(type),
            index, Readable(wanted), Readable(held));
}

fw::Pooled<GameEventBase> GameEventBase::Create(CustomEventType type, std::optional<EventParams> userData) {
  auto e = fw::ReferencePool::Acquire<GameEventBase>();
  e->m_Id = static_cast<int>(type);
  e->eventType_ = type;
  e->userData_ = std::move(userData);
  return e;
}

// Also destroys the boxed parameters, so a reused event carries nothing over.
void GameEventBase::Clear() {
  m_Id = 0;
  eventType_ = static_cast<CustomEventType>(0);
  userData_.reset();
}

}  // namespace game
