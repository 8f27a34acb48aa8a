/*
 * Maps linear progress to eased progress. Most families are written once, as an "in" curve with v
 * from 0 to 1, and the other two forms are derived: out mirrors the curve and InOut joins two
 * half-size copies. Bounce goes the other way, with the out curve as its base. Evaluate clamps t
 * first, so the curves can rely on that range.
 */
#include "kit/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// With this value the in-back curve dips to about -0.1 near v = 0.42 before it rises.
constexpr float kBack = 1.70158f;

// Four parabolas with n = d * d, which makes each one reach exactly 1 where it meets the next. The
// shift of t centres an arc on its lowest point, so the dips are 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out from an in curve: the in curve over the first half, its mirror over the second.
template <class F>
float InOut(F in, float t) {
  // For the quadratic curve, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The halves meet at 0.5
  // because in(1) is 1.
  return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto pow = [](float v, int n) { float r = 1; for (int i = 0; i < n; ++i) r *= v; return r; };
  // The inner lambda refers to the local pow, so these curves must not outlive this call.
  auto inPow = [&](int n) { return [&pow, n](float v) { return pow(v, n); }; };
  // Without the check the curve would start at 2^-10, about 0.001, instead of 0.
  auto inExpo = [](float v) { return v <= 0 ? 0.0f : std::pow(2.0f, 10 * v - 10); };
  auto inCirc = [](float v) { return 1 - std::sqrt(std::max(0.0f, 1 - v * v)); };
  auto inBack = [](float v) { return v * v * ((kBack + 1) * v - kBack); };
  // The in-out back curve overshoots by a wider factor in each half.
  auto inBackWide = [](float v) { constexpr float s = kBack * 1.525f; return v * v * ((s + 1) * v - s); };
  auto inElastic = [](float v) {
    // Pins both ends; the formula itself gives about -0.0005 at 0. In between, the sine repeats
    // every 0.3 of v.
    if (v <= 0 || v >= 1) return v;
    return -std::pow(2.0f, 10 * v - 10) * std::sin((v * 10 - 10.75f) * (2 * kPi / 3));
  };
  auto inSine = [](float v) { return 1 - std::cos(v * kPi / 2); };
  auto inBounce = [](float v) { return 1 - OutBounce(1 - v); };
  // Runs the curve backwards and upside down: quadratic out at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
  auto out = [](auto in, float v) { return 1 - in(1 - v); };
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return out(inSine, t);
    case Ease::InOutSine: return InOut(inSine, t);
    case Ease::InQuad: return inPow(2)(t);
    case Ease::OutQuad: return out(inPow(2), t);
    case Ease::InOutQuad: return InOut(inPow(2), t);
    case Ease::InCubic: return inPow(3)(t);
    case Ease::OutCubic: return out(inPow(3), t);
    case Ease::InOutCubic: return InOut(inPow(3), t);
    case Ease::InQuart: return inPow(4)(t);
    case Ease::OutQuart: return out(inPow(4), t);
    case Ease::InOutQuart: return InOut(inPow(4), t);
    case Ease::InQuint: return inPow(5)(t);
    case Ease::OutQuint: return out(inPow(5), t);
    case Ease::InOutQuint: return InOut(inPow(5), t);
    case Ease::InExpo: return t >= 1 ? 1 : inExpo(t);
    case Ease::OutExpo: return t >= 1 ? 1 : out(inExpo, t);
    case Ease::InOutExpo: return t <= 0 || t >= 1 ? t : InOut(inExpo, t);
    case Ease::InCirc: return inCirc(t);
    case Ease::OutCirc: return out(inCirc, t);
    case Ease::InOutCirc: return InOut(inCirc, t);
    case Ease::InBack: return inBack(t);
    case Ease::OutBack: return out(inBack, t);
    case Ease::InOutBack: return InOut(inBackWide, t);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return out(inElastic, t);
    case Ease::InOutElastic: return InOut(inElastic, t);
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(inBounce, t);
  }
  // Reached only by a value outside the enum, such as one cast from an integer; progress is then
  // linear.
  return t;
}

}  // namespace kit
