/*
 * Builds tweens that move transforms, widgets and plain numbers from their current value to a
 * target. Each factory wraps its object in a getter and a setter, or in a path, and launches the
 * result at once, so it plays without a further call. The timeline base then calls Begin once,
 * after the delay, to read the start value, and Render at each step to write the eased mix.
 * Objects are captured by reference, so the target link set at creation is what stops a tween from
 * touching a destroyed one.
 */
#include "kit/tween/tweens.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "kit/tween/tween_manager.h"

namespace kit {

using engine::Color;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

namespace {

float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return engine::Lerp(a, b, t); }
Color Mix(Color a, Color b, float t) { return engine::Lerp(a, b, t); }
Quat Mix(Quat a, Quat b, float t) { return engine::Slerp(a, b, t); }

template <class V>
class ValueTween : public TweenCore {
 public:
  // `to` is fixed at creation, while from_ stays default until Begin reads it.
  ValueTween(std::function<V()> get, std::function<void(V)> set, V to) : get_(std::move(get)), set_(std::move(set)), to_(to) {}

 protected:
  // Runs once, even across loops and Rewind, so each repeat starts from the same value instead of
  // from where the last loop ended.
  void Begin() override { from_ = get_(); }
  // With a zero duration Eased gives 1, so the first step writes the end value directly.
  void Render(double pos) override { set_(Mix(from_, to_, static_cast<float>(Eased(pos)))); }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V from_{}, to_{};
};

template <class V>
Tween Make(const engine::Object* target, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
  auto core = std::make_shared<ValueTween<V>>(std::move(get), std::move(set), to);
  // A negative or NaN duration becomes 0, which finishes on the first step after the delay.
  core->duration = duration > 0 ? duration : 0;
  core->SetTarget(target);
  return Tween(Launch(std::move(core)));
}

// One axis of a vector read and written through a getter and setter.
Tween Axis(Transform& t, int axis, float to, float duration, bool local) {
  auto get = [&t, axis, local] {
    Vec3 p = local ? t.localPosition() : t.position();
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
  };
  // Reads the whole vector afresh and replaces one component, so tweens on different axes of the
  // same transform can run together without undoing each other.
  auto set = [&t, axis, local](float v) {
    Vec3 p = local ? t.localPosition() : t.position();
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
    if (local) t.SetLocalPosition(p);
    else t.SetPosition(p);
  };
  return Make<float>(&t, get, set, to, duration);
}

class PathTween : public TweenCore {
 public:
  PathTween(Transform& t, std::vector<Vec3> points, bool local) : t_(t), points_(std::move(points)), local_(local) {}

 protected:
  void Begin() override {
    // The start joins the waypoints here, not at creation, so a delayed path sets off from where
    // the object then is. Begin's single run keeps it from being inserted twice.
    points_.insert(points_.begin(), local_ ? t_.localPosition() : t_.position());
    total_ = 0;
    lengths_.clear();
    // lengths_[i] is the distance from the start to the end of segment i: points at x = 0, 3 and 4
    // give 3 and 4.
    for (size_t i = 1; i < points_.size(); ++i) {
      total_ += engine::Distance(points_[i - 1], points_[i]);
      lengths_.push_back(total_);
    }
  }
  void Render(double pos) override {
    // Clamped, so an ease that leaves 0..1 cannot run past either end of the path.
    float d = engine::Clamp01(static_cast<float>(Eased(pos))) * total_;
    Vec3 p = points_.back();
    for (size_t i = 0; i < lengths_.size(); ++i) {
      // Finds the segment that holds d; the last one is accepted whatever d is. With lengths 3 and
      // 4, d = 3.5 picks segment 1, halfway along.
      if (d > lengths_[i] && i + 1 < lengths_.size()) continue;
      float segStart = i == 0 ? 0 : lengths_[i - 1];
      float seg = lengths_[i] - segStart;
      // Repeated waypoints make a segment of no length; jumping to its end avoids dividing by
      // zero.
      p = seg > 1e-6f ? engine::Lerp(points_[i], points_[i + 1], engine::Clamp01((d - segStart) / seg)) : points_[i + 1];
      break;
    }
    if (local_) t_.SetLocalPosition(p);
    else t_.SetPosition(p);
  }

 private:
  Transform& t_;
  std::vector<Vec3> points_;
  std::vector<float> lengths_;
  float total_ = 0;
  bool local_;
};

}  // namespace

Tween Move(Transform& t, Vec3 to, float d) {
  return Make<Vec3>(&t, [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, to, d);
}
Tween MoveX(Transform& t, float to, float d) { return Axis(t, 0, to, d, false); }
Tween MoveY(Transform& t, float to, float d) { return Axis(t, 1, to, d, false); }
Tween MoveZ(Transform& t, float to, float d) { return Axis(t, 2, to, d, false); }
Tween LocalMove(Transform& t, Vec3 to, float d) {
  return Make<Vec3>(&t, [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, to, d);
}
Tween LocalMoveX(Transform& t, float to, float d) { return Axis(t, 0, to, d, true); }
Tween LocalMoveY(Transform& t, float to, float d) { return Axis(t, 1, to, d, true); }
Tween LocalMoveZ(Transform& t, float to, float d) { return Axis(t, 2, to, d, true); }

Tween Scale(Transform& t, Vec3 to, float d) {
  return Make<Vec3>(&t, [&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, to, d);
}
Tween Scale(Transform& t, float to, float d) { return Scale(t, Vec3{to, to, to}, d); }

Tween Rotate(Transform& t, Vec3 e, float d, RotateMode mode) {
  // 360 degrees about an axis is the same rotation as 0, so a Slerp would show no turn. Mixing the
  // angles as plain numbers passes through 180 on the way.
  if (mode == RotateMode::FastBeyond360)
    return Make<Vec3>(&t, [&t] { return t.eulerAngles(); }, [&t](Vec3 v) { t.SetEulerAngles(v); }, e, d);
  return Make<Quat>(&t, [&t] { return t.rotation(); }, [&t](Quat q) { t.SetRotation(q); }, Quat::Euler(e), d);
}
Tween LocalRotate(Transform& t, Vec3 e, float d, RotateMode mode) {
  if (mode == RotateMode::FastBeyond360)
    return Make<Vec3>(&t, [&t] { return t.localEulerAngles(); }, [&t](Vec3 v) { t.SetLocalEulerAngles(v); }, e, d);
  return Make<Quat>(&t, [&t] { return t.localRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); }, Quat::Euler(e), d);
}

Tween Path(Transform& t, std::vector<Vec3> waypoints, float d, bool local) {
  // An empty list becomes a path to the position held now, at the call, so the tween still has a
  // segment and runs its full duration.
  if (waypoints.empty()) waypoints.push_back(local ? t.localPosition() : t.position());
  auto core = std::make_shared<PathTween>(t, std::move(waypoints), local);
  core->duration = d > 0 ? d : 0;
  core->SetTarget(&t);
  return Tween(Launch(std::move(core)));
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
  // No object is linked, so unless SetTarget is called later nothing ends this tween early, and
  // whatever the callbacks capture must outlive it.
  return Make<float>(nullptr, std::move(getter), std::move(setter), to, d);
}

Tween Float(float from, float to, float d, std::function<void(float)> setter) {
  return Make<float>(nullptr, [from] { return from; }, std::move(setter), to, d);
}

Tween ColorTo(engine::Graphic& g, Color to, float d) {
  return Make<Color>(&g, [&g] { return g.color; }, [&g](Color c) { g.color = c; }, to, d);
}

Tween Fade(engine::Graphic& g, float alpha, float d) {
  // Reads and writes alpha alone, leaving the other channels to whoever else changes them; ColorTo
  // writes all four.
  return Make<float>(&g, [&g] { return g.color.a; }, [&g](float a) { g.color.a = a; }, alpha, d);
}

Tween Fade(engine::CanvasGroup& g, float alpha, float d) {
  return Make<float>(&g, [&g] { return g.alpha; }, [&g](float a) { g.alpha = a; }, alpha, d);
}

Tween Value(engine::Slider& s, float to, float d) {
  return Make<float>(&s, [&s] { return s.value(); }, [&s](float v) { s.SetValue(v); }, to, d);
}

}  // namespace kit
