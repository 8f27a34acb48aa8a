/*
 * Drives the real camera from the virtual ones. Each LateUpdate chooses a winner, starts a blend
 * or a cut when the winner changed, and passes the resulting pose to Apply, which also records it
 * as the start of a blend that interrupts another.
 */
#include "kit/camera/camera_brain.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"

namespace kit {

float BlendWeight(BlendStyle style, float t) {
  t = engine::Clamp01(t);
  switch (style) {
    case BlendStyle::Cut: return 1.0f;
    case BlendStyle::Linear: return t;
    // Slow at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.15625, and t = 0.5 gives 0.5.
    case BlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
  }
  return t;
}

VirtualCamera* CameraBrain::Choose() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : VirtualCamera::Live()) {
    if (!v->isActiveAndEnabled()) continue;
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->liveSeq() > best->liveSeq()))
      best = v;
  }
  return best;
}

void CameraBrain::Apply(const CameraPose& pose) {
  shown_ = pose;
  transform().SetPosition(pose.position);
  transform().SetRotation(pose.rotation);
  if (auto* cam = GetComponent<engine::Camera>()) cam->fieldOfView = pose.fieldOfView;
}

void CameraBrain::LateUpdate() {
  VirtualCamera* next = Choose();
  // The camera keeps its last pose. With active_ empty, the next live camera is cut to, not
  // blended.
  if (!next) {
    blending_ = false;
    active_.Reset();
    return;
  }
  CameraPose nextPose = next->UpdateState();
  VirtualCamera* current = active_.Get();
  if (next != current) {
    bool cut = !current || defaultBlend.style == BlendStyle::Cut || defaultBlend.time <= 0;
    if (!cut) {
      // A blend interrupted mid-way starts again from what is on screen, held still.
      from_ = blending_ ? nullptr : current;
      fromPose_ = blending_ ? shown_ : current->UpdateState();
      blending_ = true;
      blendTime_ = defaultBlend.time;
      blendStyle_ = defaultBlend.style;
      // The first frame of a blend has weight 0 for the eased and linear styles, so it still shows
      // the outgoing pose.
      elapsed_ = 0;
    } else {
      blending_ = false;
    }
    active_ = next;
  } else if (blending_) {
    elapsed_ += static_cast<float>(engine::Time::deltaTime());
    if (elapsed_ >= blendTime_) blending_ = false;
  }
  if (!blending_) {
    Apply(nextPose);
    return;
  }
  // An outgoing camera that still runs keeps moving during the blend; otherwise its last pose
  // stands.
  if (VirtualCamera* f = from_.Get(); f && f->isActiveAndEnabled()) fromPose_ = f->UpdateState();
  // blendTime_ is above 0 here, because a time of 0 or less was taken as a cut.
  float w = BlendWeight(blendStyle_, elapsed_ / blendTime_);
  Apply({engine::Lerp(fromPose_.position, nextPose.position, w),
         engine::Slerp(fromPose_.rotation, nextPose.rotation, w),
         fromPose_.fieldOfView + (nextPose.fieldOfView - fromPose_.fieldOfView) * w});
}

}  // namespace kit
