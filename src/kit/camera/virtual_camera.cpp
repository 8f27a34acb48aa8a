/*
 * Keeps a shared list of the cameras that are switched on and works out the pose of each. Enabling
 * gives a camera a new sequence number, even if it is already listed. UpdateState moves first and
 * aims second, so the aim starts from the new position.
 */
#include "kit/camera/virtual_camera.h"

#include <algorithm>

#include "engine/game_object.h"

namespace kit {
namespace {
std::vector<VirtualCamera*>& LiveList() {
  static std::vector<VirtualCamera*> live;
  return live;
}
uint64_t g_liveSeq = 0;
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Live() { return LiveList(); }

void VirtualCamera::OnEnable() {
  auto& live = LiveList();
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
  liveSeq_ = ++g_liveSeq;
}

void VirtualCamera::OnDisable() {
  auto& live = LiveList();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void VirtualCamera::OnDestroy() { OnDisable(); }

void VirtualCamera::SetFollow(engine::Transform* target) {
  follow = target;
  BindFollowOffset();
}

void VirtualCamera::BindFollowOffset() {
  engine::Transform* t = follow.Get();
  boundFollow_ = t;
  boundHandle_ = t;
  // A camera at (0, 5, -10) with its target at (0, 1, 0) gets the offset (0, 4, -10).
  if (t) followOffset_ = transform().position() - t->position();
}

CameraPose VirtualCamera::UpdateState() {
  // A target given through content (or swapped in directly) binds its offset on first use.
  engine::Transform* f = follow.Get();
  // The raw pointer alone would miss a new transform created at a destroyed one's address, so the
  // handle is compared too.
  if (f != boundFollow_ || (f && boundHandle_.Get() != f)) BindFollowOffset();
  if (f) transform().SetPosition(f->position() + followOffset_);
  if (engine::Transform* l = lookAt.Get()) {
    engine::Vec3 dir = l->position() - transform().position();
    // Closer than 0.0001 units there is no usable direction, so the old rotation stays.
    if (dir.SqrLength() > 1e-8f) transform().SetRotation(engine::Quat::LookRotation(dir));
  }
  return {transform().position(), transform().rotation(), fieldOfView};
}

}  // namespace kit
