/*
 * Keeps the machines in one list and updates them in creation order. While passDepth_ is above 0,
 * DestroyFsm shuts a machine down but leaves the object in the list, and Collect frees it when the
 * pass ends, so a machine can destroy itself in its own update.
 */
#include "framework/fsm/fsm_component.h"

#include <algorithm>

namespace fw {

FsmComponent::~FsmComponent() { Shutdown(); }

FsmBase* FsmComponent::Find(std::type_index owner, const std::string& name) const {
  // Destroyed machines still waiting for Collect are skipped, which frees their name for a new
  // machine at once.
  for (auto& f : fsms_)
    if (!f->IsDestroyed() && f->OwnerType() == owner && f->Name() == name) return f.get();
  return nullptr;
}

bool FsmComponent::DestroyFsm(FsmBase* fsm) {
  if (!fsm || fsm->IsDestroyed()) return false;
  auto it = std::find_if(fsms_.begin(), fsms_.end(), [&](auto& f) { return f.get() == fsm; });
  if (it == fsms_.end()) return false;
  fsm->Shutdown();
  if (passDepth_ == 0) Collect();
  return true;
}

size_t FsmComponent::Count() const {
  return std::count_if(fsms_.begin(), fsms_.end(), [](auto& f) { return !f->IsDestroyed(); });
}

void FsmComponent::Collect() {
  fsms_.erase(std::remove_if(fsms_.begin(), fsms_.end(), [](auto& f) { return f->IsDestroyed(); }), fsms_.end());
}

void FsmComponent::Update(double elapse, double realElapse) {
  ++passDepth_;
  // Machines created during the pass start updating in the next one.
  size_t n = fsms_.size();
  // Indexing is used because a machine created during an update can reallocate the vector and
  // would invalidate iterators.
  for (size_t i = 0; i < n && i < fsms_.size(); ++i) {
    FsmBase* f = fsms_[i].get();
    if (!f->IsDestroyed()) f->Update(elapse, realElapse);
  }
  --passDepth_;
  if (passDepth_ == 0) Collect();
}

void FsmComponent::Shutdown() {
  // The raised depth stops a DestroyFsm call in a leave hook from erasing entries under this loop.
  ++passDepth_;
  for (size_t i = 0; i < fsms_.size(); ++i) fsms_[i]->Shutdown();
  --passDepth_;
  fsms_.clear();
}

}  // namespace fw
