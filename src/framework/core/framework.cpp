/*
 * Keeps one list of service pointers and runs the update and shutdown passes over sorted copies of
 * it. The list does not own the services, so each must unregister before it is destroyed.
 */
#include "framework/core/framework.h"

#include <algorithm>

namespace fw {

namespace {
std::vector<Service*>& List() {
  static std::vector<Service*> list;
  return list;
}
}  // namespace

const std::vector<Service*>& Framework::services() { return List(); }

void Framework::Register(Service* service) {
  if (!service || IsRegistered(service)) return;
  List().push_back(service);
}

void Framework::Unregister(Service* service) {
  auto& l = List();
  l.erase(std::remove(l.begin(), l.end(), service), l.end());
}

bool Framework::IsRegistered(const Service* service) {
  const auto& l = List();
  return std::find(l.begin(), l.end(), service) != l.end();
}

void Framework::UpdateAll(double elapse, double realElapse) {
  // A copy is walked because an Update may change the list and invalidate its iterators. The
  // IsRegistered check before each call keeps a service removed earlier in the pass from being
  // dereferenced.
  std::vector<Service*> pass = List();
  std::stable_sort(pass.begin(), pass.end(),
                   [](Service* a, Service* b) { return static_cast<int>(a->Order()) < static_cast<int>(b->Order()); });
  for (Service* s : pass)
    if (IsRegistered(s)) s->Update(elapse, realElapse);
}

void Framework::ShutdownAll() {
  std::vector<Service*> pass = List();
  // Only the order values are reversed; services of equal order still shut down in registration
  // order.
  std::stable_sort(pass.begin(), pass.end(),
                   [](Service* a, Service* b) { return static_cast<int>(a->Order()) > static_cast<int>(b->Order()); });
  for (Service* s : pass)
    if (IsRegistered(s)) s->Shutdown();
}

}  // namespace fw
