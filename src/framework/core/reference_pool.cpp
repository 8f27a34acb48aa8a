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

void ReferencePool::Release(IReference* reference) {
  if (!reference) return;
  std::type_index type = typeid(*reference);
  reference->Clear();
  ++Stats(type).released;
  Idle(type).emplace_back(reference);
}

}  // namespace fw
