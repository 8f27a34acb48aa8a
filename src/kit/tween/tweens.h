#pragma once
// Tweens of transforms, widgets and plain values. Each takes its start value when it begins
// (after its delay), eases with kDefaultEase unless told otherwise, and stops silently when its
// target is destroyed.
#include <functional>
#include <vector>

#include "engine/math.h"
#include "kit/tween/sequence.h"
#include "kit/tween/tween.h"

namespace engine {
class Transform;
class Graphic;
class CanvasGroup;
class Slider;
}  // namespace engine

namespace kit {

Tween Move(engine::Transform& t, engine::Vec3 to, float duration);
Tween MoveX(engine::Transform& t, float to, float duration);
Tween MoveY(engine::Transform& t, float to, float duration);
Tween MoveZ(engine::Transform& t, float to, float duration);
Tween LocalMove(engine::Transform& t, engine::Vec3 to, float duration);
Tween LocalMoveX(engine::Transform& t, float to, float duration);
Tween LocalMoveY(engine::Transform& t, float to, float duration);
Tween LocalMoveZ(engine::Transform& t, float to, float duration);
Tween Scale(engine::Transform& t, engine::Vec3 to, float duration);
Tween Scale(engine::Transform& t, float to, float duration);
// Fast: the shortest way round to the rotation. FastBeyond360: the Euler angles themselves are
// tweened from the current ones, so (0, 360, 0) from rest is one full turn.
enum class RotateMode { Fast, FastBeyond360 };

// To a world / local rotation given in Euler degrees.
Tween Rotate(engine::Transform& t, engine::Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(engine::Transform& t, engine::Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
// Through straight segments from the current position to each waypoint in turn, at an even
// speed along the whole path (world or local positions).
Tween Path(engine::Transform& t, std::vector<engine::Vec3> waypoints, float duration, bool local = false);

// A float from getter() to `to`, written through the setter. Give it a target with SetTarget when
// the setter touches an object that may be destroyed.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween Float(float from, float to, float duration, std::function<void(float)> setter);

Tween ColorTo(engine::Graphic& g, engine::Color to, float duration);
// The graphic's colour alpha.
Tween Fade(engine::Graphic& g, float alpha, float duration);
Tween Fade(engine::CanvasGroup& g, float alpha, float duration);
// Sets the slider's value (its listeners run) at every step.
Tween Value(engine::Slider& s, float to, float duration);

}  // namespace kit
