#pragma once
// When the bills on the register's counter are worth a walk. A player leaves them lying until the
// cash has a use: a pad or the wonder's pad on offer that the cash and the bills together pay for,
// a meat stall's meat a shelf lacks while the cash runs low, or a pile grown past what is worth
// leaving about. A pile left lying is what brings a thief to the street.
#include "autoplay/view.h"

namespace autoplay {

struct BillKeeping {
  int pileCap = 20000;     // bills left lying up to this much, with nothing to spend them on
  int meatReserve = 1000;  // cash below this may run short at a meat stall (a piece costs tens)
};

bool BillsWorthTaking(const View& view, const BillKeeping& keeping = {});

}  // namespace autoplay
