/*
 * Takes carried inputs into slots, turns them into products and keeps the counts in the settings
 * store. PutItem fills _comsumeItemList; Tick starts the animation once each kind holds an item
 * and there is product room; its callback sends one input to EndPoint, and EndProduct adds the
 * product. The lists change at once while the models follow in short flights, so the lists, not
 * the models, are the true state. Each flight's end handler checks _life before it touches the
 * factory.
 */
#include "game/buildings/factory.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/buildings/behaiver.h"
#include "game/buildings/building_world.h"
#include "game/buildings/farm_world.h"
#include "game/buildings/station_worker.h"
#include "game/data/item_rows.h"
#include "game/data/stage_rows.h"
#include "kit/tween/tweens.h"

namespace game {

namespace {
constexpr float kMoveSeconds = 0.2f;

// Tells a landing flight whether its item still belongs to the list it was flying for.
bool Holds(const std::vector<ItemPtr>& items, const ItemPtr& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}
}  // namespace

// Held items, limits and flags are left out, and the copy gets a _life of its own, so flights of
// the original are not tied to it.
Factory::Factory(const Factory& other)
    : Building(other),
      IBehaivierOwner(),
      IZoneOwner(),
      ProductItemId(other.ProductItemId),
      ProductPoints(other.ProductPoints),
      ComsumeItems(other.ComsumeItems),
      ProductInterval(other.ProductInterval),
      PutCollider(other.PutCollider),
      TakeCollider(other.TakeCollider),
      EndPoint(other.EndPoint) {}

void Factory::Awake() {
  Building::Awake();
  _products.clear();
  _behaiver = gameObject().GetComponentInChildren<Behaiver>(true);
  if (_behaiver) _behaiver->Owner = this;
  _comsumeItemList.clear();
  for (auto& kind : ComsumeItems)
    if (kind) _comsumeItemList[kind->ItemId];
  _row = bworld::ItemRow(ProductItemId);
  if (!_row) LOG_ERROR("buildings: factory {} makes item {} without an ItemBase row", BuildingId, ProductItemId);
  auto& w = BuildingWorld::Current();
  for (engine::Transform* zone : {PutCollider.Get(), TakeCollider.Get()}) {
    if (!zone) continue;
    if (w.adoptTriggerZones) w.adoptTriggerZones(zone->gameObject(), *this); else LogNotBuilt("trigger zones");
  }

  // Counts above the slots (an old layout, a broken store) show what fits.
  const int points = static_cast<int>(ProductPoints.size());
  int n = pworld::GetInt(KeyOf(ProductItemId), 0);
  if (n > points) LOG_ERROR("buildings: factory {} stored {} products for {} slots; kept {}", BuildingId, n, points, points);
  // A stored 5 with 3 slots becomes 3, and a negative count becomes 0. The bound is the number of
  // slots, not the carry limit of the level.
  n = std::clamp(n, 0, points);
  for (int i = 0; i < n; ++i) {
    ItemPtr item = pworld::MakeItem(ProductItemId);
    if (!item) break;
    pworld::PlaceUnder(*item, ProductPoints[static_cast<size_t>(i)].Get());
    _products.push_back(item);
  }
  for (auto& kind : ComsumeItems) {
    if (!kind) continue;
    const int slots = static_cast<int>(kind->ComsumePoints.size());
    int m = pworld::GetInt(KeyOf(kind->ItemId), 0);
    if (m > slots)
      LOG_ERROR("buildings: factory {} stored {} of item {} for {} slots; kept {}", BuildingId, m, kind->ItemId, slots, slots);
    m = std::clamp(m, 0, slots);
    auto& held = _comsumeItemList[kind->ItemId];
    for (int i = 0; i < m; ++i) {
      ItemPtr item = pworld::MakeItem(kind->ItemId);
      if (!item) break;
      pworld::PlaceUnder(*item, kind->ComsumePoints[static_cast<size_t>(i)].Get());
      held.push_back(item);
    }
  }
  // From here on the lists reflect the store. Saving any earlier would overwrite the stored counts
  // with those of a half-filled factory.
  _restored = true;
  InitBuildData(false);
}

void Factory::InitBuildData(bool) {
  if (!ReadLevelRow()) return;
  // One value limits both sides. Without a level row the limits keep their former values, which
  // start at 0, and a factory with limit 0 neither accepts inputs nor produces.
  if (Base) _putMax = _takeMax = Base->CarryUpgrade;
}

std::string Factory::KeyOf(int itemId) const {
  // Scene 1, building 12 and item 7 give the key "1_12_7". Changing this format would orphan
  // counts that are already stored.
  return std::to_string(_sceneId) + "_" + std::to_string(BuildingId) + "_" + std::to_string(itemId);
}

ComsumeItem* Factory::KindOf(int itemId) const {
  for (auto& kind : ComsumeItems)
    if (kind && kind->ItemId == itemId) return kind.Get();
  return nullptr;
}

// The smaller bound wins: a limit of 6 with 4 points gives room for 4.
int Factory::ProductRoom() const { return std::min(_takeMax, static_cast<int>(ProductPoints.size())); }

int Factory::InputRoom(const ComsumeItem& kind) const {
  return std::min(_putMax, static_cast<int>(kind.ComsumePoints.size()));
}

bool Factory::PutItem(const ItemPtr& item, std::function<void()>) {
  if (!item) return false;
  ComsumeItem* kind = KindOf(item->ItemId);
  if (!kind) return false;
  auto& held = _comsumeItemList[kind->ItemId];
  const int i = static_cast<int>(held.size());
  if (i >= InputRoom(*kind)) return false;
  // The item is listed before its flight, which reserves the slot: a second item put in the
  // meantime gets the next index.
  held.push_back(item);
  engine::Transform* slot = kind->ComsumePoints[static_cast<size_t>(i)].Get();
  if (!item->go || !slot) return true;
  engine::Transform& model = item->go->transform();
  const engine::Vec3 s = model.position(), e = slot->position();
  // The path bends half a unit above the midpoint: from (0, 0, 0) to (2, 1, 0) it passes through
  // (1, 1, 0).
  const engine::Vec3 mid = s + (e - s) * 0.5f + engine::Vec3{0, 0.5f, 0};
  std::weak_ptr<const int> life = _life;
  kit::Path(model, {mid, e}, kMoveSeconds)
      .SetEase(kit::Ease::Linear)
      .SetTarget(item->go.Get())
      .OnComplete([this, life, item, slot] {
        // The life test comes first because the second one reads the factory. An item used up
        // during its flight is no longer held and must not be pulled back to the slot.
        if (life.expired() || !Holds(_comsumeItemList[item->ItemId], item)) return;
        pworld::PlaceUnder(*item, slot);
      });
  return true;
}

ItemPtr Factory::TakeItem() { return pworld::PopNewest(_products); }

std::optional<LackItem> Factory::GetLackItem() {
  LackItem lack;
  for (auto& kind : ComsumeItems) {
    if (!kind) continue;
    const int held = static_cast<int>(_comsumeItemList[kind->ItemId].size());
    // The first kind below the limit is reported: with a limit of 5 and 3 held, LackNum is 2 and
    // NeedNum is 5. The optional is filled on both paths, so callers must test IsLack.
    if (held < _putMax) {
      lack.IsLack = true;
      lack.ItemId = kind->ItemId;
      lack.LackNum = _putMax - held;
      lack.NeedNum = _putMax;
      return lack;
    }
  }
  return lack;
}

std::vector<engine::Transform*> Factory::GetProductPoint() { return pworld::PointsOf(ProductPoints); }

void Factory::Tick() {
  const int room = ProductRoom();
  if (IsProducting || static_cast<int>(_products.size()) >= room) return;
  ComsumeItem* last = nullptr;
  for (auto& kind : ComsumeItems) {
    if (!kind) continue;
    // One empty kind stops production, and with no kinds at all last stays null and nothing
    // starts.
    if (_comsumeItemList[kind->ItemId].empty()) return;
    last = kind.Get();
  }
  if (!last || _isComsuming || !_behaiver) return;
  // Only the last-listed kind is drawn down; the others are filled once.
  _behaiver->Product(static_cast<int>(_products.size()), [this, last] {
    RemoveItem(*last);
    IsProducting = true;
  });
}

void Factory::RemoveItem(ComsumeItem& kind) {
  auto& held = _comsumeItemList[kind.ItemId];
  if (held.empty()) return;
  ItemPtr item = held.back();
  // Leaving the list at once frees the slot for a new input and makes a put flight still under way
  // skip its landing.
  held.pop_back();
  if (!EndPoint || !item->go) {
    Comsume(item);
    return;
  }
  // Holds back the next production in Tick until this input has reached EndPoint.
  _isComsuming = true;
  std::weak_ptr<const int> life = _life;
  kit::Move(item->go->transform(), EndPoint->position(), kMoveSeconds)
      .SetTarget(item->go.Get())
      .OnComplete([this, life, item] {
        if (life.expired()) return;
        Comsume(item);
        _isComsuming = false;
      });
}

void Factory::Comsume(const ItemPtr& item) {
  if (!item || !item->go) return;
  const TBItemBase* row = bworld::ItemRow(item->ItemId);
  bworld::Recycle(row ? row->Prefab : item->Prefab, item->go.Get());
}

void Factory::EndProduct(int) {
  ItemPtr item = pworld::MakeItem(ProductItemId);
  // Lowered before the item is tested, so a product that could not be made does not block later
  // productions.
  IsProducting = false;
  if (!item) return;
  _products.push_back(item);
  // The product room bounds the count, so the target slot exists.
  engine::Transform* target = ProductPoints[_products.size() - 1].Get();
  if (EndPoint) pworld::PlaceUnder(*item, EndPoint.Get());
  if (!target) return;
  std::weak_ptr<const int> life = _life;
  kit::Move(item->go->transform(), target->position(), kMoveSeconds)
      .SetTarget(item->go.Get())
      .OnComplete([this, life, item, target] {
        if (life.expired() || !Holds(_products, item)) return;
        pworld::PlaceUnder(*item, target);
      });
}

void Factory::TriggerStay(StationWorker& role, engine::Transform& t) {
  if (!role.IsPlayer()) return;
  if (PutCollider && &t == PutCollider.Get()) role.Put(*this);
  else if (TakeCollider && &t == TakeCollider.Get()) role.Take(*this);
}

void Factory::SerilizeItem() {
  if (!_restored) return;
  // Only counts are stored. Items still flying to a slot are included, since they were listed when
  // their flight began.
  pworld::SetInt(KeyOf(ProductItemId), static_cast<int>(_products.size()));
  for (const auto& [id, held] : _comsumeItemList) pworld::SetInt(KeyOf(id), static_cast<int>(held.size()));
}

void Factory::OnDestroy() {
  // Save first, then let _life expire; the end handlers of flights still in the air then return
  // without using the factory.
  SerilizeItem();
  _life.reset();
}

void Factory::OnApplicationPause(bool paused) {
  if (paused) SerilizeItem();
}

}  // namespace game
