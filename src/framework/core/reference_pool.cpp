/*
 * Keeps idle records and usage counts per type, and takes a record back when its Pooled pointer
 * lets go.
 */
#include "framework/core/reference_pool.h"

#include <map>

namespace fw {

std::vector<std::unique_ptr<IReference>>& ReferencePool::Idle(std::type_index type) {
  static std::map<std::type_index, std::vector<std::unique_ptr<IReference>>> idle;
  return idle[type];
}

ReferencePool::Counts& ReferencePool::Stats(std::type_index type) {
  static std::map<std::type_index, Counts> stats;
  return stats[type];
}

// Clears the record and keeps it for the next Acquire of its type.
void ReturnToPool::operator()(IReference* reference) const {
  if (!reference) return;
  ReferencePool::Keep(std::unique_ptr<IReference>(reference));
}

void ReferencePool::Keep(std::unique_ptr<IReference> reference) {
  // typeid reads the dynamic type, so a record released through a base pointer still returns to
  // its own class's list.
  std::type_index type = typeid(*reference);
  reference->Clear();
  ++Stats(type).released;
  Idle(type).push_back(std::move(reference));
}

}  // namespace fw
