/*
 * Grows products on a plant's points and lets the player pick them by touching it. Tick starts a
 * production when the farm is healthy, has room and none is running; the behaiver plays it, and
 * EndProduct adds the items and lowers IsProducting. Withered and GetHealthy switch between the
 * two child models and stop or resume the growth.
 */
#include "game/buildings/farm.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/buildings/behaiver.h"
#include "game/buildings/building_world.h"
#include "game/buildings/farm_world.h"
#include "game/buildings/station_worker.h"
#include "game/data/item_rows.h"

namespace game {

namespace {
constexpr float kHealEffectSeconds = 0;  // the effect's own length
}  // namespace

Farm::Farm(const Farm& other)
    : Building(other),
      IBehaivierOwner(),
      ProductItemId(other.ProductItemId),
      ProductNumInOnce(other.ProductNumInOnce),
      ProductPoints(other.ProductPoints),
      NeedEmptyOnAwake(other.NeedEmptyOnAwake) {}

void Farm::Awake() {
  Building::Awake();
  engine::Transform& t = transform();
  // The first child is the healthy model and the second the withered one, so their order in the
  // scene matters; a missing child is simply not switched.
  if (t.childCount() > 0) _model1 = &t.GetChild(0)->gameObject();
  if (t.childCount() > 1) _model2 = &t.GetChild(1)->gameObject();
  _products.clear();
  _row = bworld::ItemRow(ProductItemId);
  if (!_row) LOG_ERROR("buildings: farm {} grows item {} without an ItemBase row", BuildingId, ProductItemId);
  _behaiver = gameObject().GetComponent<Behaiver>();
  if (_behaiver) _behaiver->Owner = this;
  if (NeedEmptyOnAwake) return;
  for (auto& point : ProductPoints)
    if (point) AddProduct(point.Get());
}

void Farm::Update() { Tick(); }

void Farm::Tick() {
  if (!IsFull() && !IsProducting && healthState == HealthState::healthy) Product();
}

void Farm::Product() {
  // Raised before the call, because EndProduct lowers it and might run before Product returns. The
  // count serves as the point index: with 3 products the next grows at index 3.
  IsProducting = true;
  if (_behaiver) _behaiver->Product(static_cast<int>(_products.size()), nullptr);
}

bool Farm::AddProduct(engine::Transform* point) {
  ItemPtr item = pworld::MakeItem(ProductItemId);
  if (!item) return false;
  pworld::PlaceUnder(*item, point);
  _products.push_back(item);
  return true;
}

void Farm::EndProduct(int index) {
  engine::Transform* point =
      index >= 0 && index < static_cast<int>(ProductPoints.size()) ? ProductPoints[static_cast<size_t>(index)].Get() : nullptr;
  for (int i = 0; i < ProductNumInOnce; ++i) {
    // IsFull tests for equality, so the count must never pass the number of points. Testing before
    // each item ensures that: with 4 of 5 points used, a batch of 3 adds one.
    if (IsFull() || healthState == HealthState::illness) break;
    if (!AddProduct(point)) break;
  }
  IsProducting = false;
}

ItemPtr Farm::TakeItem() { return pworld::PopNewest(_products); }

std::vector<engine::Transform*> Farm::GetProductPoint() { return pworld::PointsOf(ProductPoints); }

void Farm::Withered() {
  if (healthState == HealthState::illness) return;
  healthState = HealthState::illness;
  if (_model1) _model1->SetActive(false);
  if (_model2) _model2->SetActive(true);
  for (const ItemPtr& item : _products)
    if (item) pworld::Recycle(*item);
  // Recycled objects must not stay listed, or the player could still take them.
  _products.clear();
}

void Farm::GetHealthy() {
  if (healthState != HealthState::illness) return;
  healthState = HealthState::healthy;
  if (_model1) _model1->SetActive(true);
  if (_model2) _model2->SetActive(false);
  // A production cut off by the illness may not have reported its end; a flag left up would keep
  // Tick from starting another.
  IsProducting = false;
  if (!gameObject().activeInHierarchy()) return;
  auto& w = BuildingWorld::Current();
  if (w.showEffect) w.showEffect("Tree_Effect", kHealEffectSeconds, transform().position());
  else LogNotBuilt("effects");
}

void Farm::OnTriggerEnter(engine::Collider& other) {
  auto& w = BuildingWorld::Current();
  if (!w.workerOf) {
    LogNotBuilt("character lookup");
    return;
  }
  StationWorker* role = w.workerOf(other);
  if (role && role->IsPlayer()) role->Take(*this);
}

void Farm::OnTriggerStay(engine::Collider& other) {
  // Staying in contact repeats the pick-up, so products that ripen while the player stands there
  // are taken too.
  if (healthState != HealthState::healthy) return;
  OnTriggerEnter(other);
}

}  // namespace game
