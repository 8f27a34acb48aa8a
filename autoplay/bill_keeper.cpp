#include "autoplay/bill_keeper.h"

namespace autoplay {

namespace {

// Whether the cash with the bills pays for something on offer: a pad (the gate's only once it is
// the last one, as the planner buys it), the wonder's pad.
bool PaysForSomething(const View& view, long long funds) {
  for (const Pad& p : view.pads) {
    if (p.price <= 0 || (p.opensScene && view.pads.size() > 1)) continue;
    if (p.price <= funds) return true;
  }
  const ErrandsView& e = view.errands;
  return e.wonderPad && e.wonderDue > 0 && e.wonderDue <= funds;
}

}  // namespace

bool BillsWorthTaking(const View& view, const BillKeeping& keeping) {
  if (view.registerBills <= 0) return false;
  if (view.registerBills >= keeping.pileCap) return true;
  if (!view.meatWants.empty() && view.cash < keeping.meatReserve) return true;
  return PaysForSomething(view, static_cast<long long>(view.cash) + view.registerBills);
}

}  // namespace autoplay
