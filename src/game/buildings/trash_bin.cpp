/*
 * Empties the hands of a non-customer who walks into the bin's trigger, apart from two item kinds
 * that stay carried. DiscardItem first takes the items off the role's list, then flies each model
 * to DiscardPoint or destroys the item where no flight is possible. The role's own Discard comes
 * last, after the list is settled.
 */
#include "game/buildings/trash_bin.h"

#include "engine/game_object.h"
#include "game/buildings/building_codes.h"
#include "game/buildings/building_world.h"
#include "game/buildings/station_worker.h"

namespace game {

namespace {
constexpr int kDiscardSound = 7;
constexpr float kDiscardFlight = 0.5f;
}  // namespace

void TrashBin::PutSound() { bworld::PlaySound(kDiscardSound); }

void TrashBin::OnTriggerEnter(engine::Collider& other) {
  auto& w = BuildingWorld::Current();
  if (!w.workerOf) {
    LogNotBuilt("character lookup");
    return;
  }
  StationWorker* role = w.workerOf(other);
  if (role && !role->IsCustomer()) DiscardItem(*role);
}

void TrashBin::DiscardItem(StationWorker& role) {
  std::vector<ItemPtr>& items = role.GetAllItems();
  if (!items.empty() && role.IsPlayer()) PutSound();
  std::vector<ItemPtr> discarded;
  // Runs from the back so that an erase does not shift the indexes still to be visited. Null
  // entries are removed as well.
  for (size_t i = items.size(); i-- > 0;) {
    const ItemPtr item = items[i];
    if (item && (item->ItemId == kBigFishItem || item->ItemId == kWineBoxItem)) continue;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    discarded.push_back(item);
  }
  for (const ItemPtr& item : discarded) {
    engine::Transform* model = item && item->go ? &item->go->transform() : nullptr;
    if (!DiscardPoint || !model) {
      role.DestroyItem(item);
      continue;
    }
    // The role may be gone when the model lands; the model then goes back to its pool here.
    BuildingFlight f;
    f.trans = model;
    f.startPos = model->position();
    f.endPos = DiscardPoint->position();
    f.arc = 1;
    f.duration = kDiscardFlight;
    // The captured item keeps the pool name and the model handle available until landing.
    f.onLand = [item] { bworld::Recycle(item->Prefab, item->go.Get()); };
    bworld::Fly(std::move(f));
  }
  role.Discard();
}

}  // namespace game
