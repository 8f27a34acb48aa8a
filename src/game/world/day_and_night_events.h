#pragma once
// Reads an object parameter of a game event as a transform, whatever object form it was sent in.
#include "engine/transform.h"
#include "game/frame/game_event_base.h"

namespace game {

// The transform of a transform, object, component (pointer or handle) or building parameter; null for none,
// a destroyed target or a parameter of another type (never logged: other types are simply ignored).
engine::Transform* TransformParam(const GameEventBase& e, int index);

}  // namespace game
