/*
 * Seats customers at a table and passes their orders to the kitchen that serves it. Awake builds
 * one SitPointState for each SitPoint, at the same index, and outside code names a seat by a
 * pointer into SitPoints that is turned back into that index. A seat is found with
 * GetEmptyAndCleanSit, taken with Sit and left with StandUp; dirt is removed by CleanUpSit or by
 * the player standing in the seat's trigger area. The level of the kitchen, not of the table,
 * decides how many seats are open and which chair model is shown.
 */
#include "game/buildings/dining_table.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/buildings/building_world.h"
#include "game/buildings/kitchen.h"
#include "game/buildings/station_worker.h"
#include "game/data/stage_rows.h"

namespace game {

// Only the content fields are copied. Seat states are built with a pointer to their own table, so
// a copy starts without them and makes its own in Awake; the kitchen is looked up afresh too.
DiningTable::DiningTable(const DiningTable& other)
    : Building(other), IZoneOwner(), SitPoints(other.SitPoints), SitPointSlots(other.SitPointSlots), KitchenId(other.KitchenId) {}

DiningTable::~DiningTable() = default;

void DiningTable::Awake() {
  // A copied table may already carry its points; filling them again from the slots would list each
  // seat twice.
  if (SitPoints.empty()) {
    for (auto& slot : SitPointSlots) {
      if (!slot) continue;
      SitPoints.push_back({slot->SitTransform, slot->EatTransform, slot->TrrigerArea});
    }
  }
  _sitstates.clear();
  Building::Awake();
  auto& w = BuildingWorld::Current();
  if (w.adoptTriggerZones) w.adoptTriggerZones(gameObject(), *this); else LogNotBuilt("trigger zones");
  for (size_t i = 0; i < SitPoints.size(); ++i) {
    // States are pushed in the order of SitPoints and the index links the two, so SitPoints must
    // not be reordered or resized after this loop.
    auto s = std::make_unique<SitPointState>(this, SitPoints[i]);
    s->Unlock = Base == nullptr || static_cast<int>(i) < Base->Boundary;
    s->init();
    _sitstates.push_back(std::move(s));
  }
}

void DiningTable::InitBuildData(bool /*needEffect*/) {
  auto& w = BuildingWorld::Current();
  if (!w.buildingLevel || !w.buildBaseData) {
    LogNotBuilt("building levels");
    return;
  }
  const int level = w.buildingLevel(KitchenId);
  if (level == -1) return;  // the kitchen is not built: every seat stays usable
  const TBBuildUpgradeBase* row = w.buildBaseData(KitchenId, level);
  if (row == nullptr) return;
  Base = row;
  // The first Boundary seats are open: with Boundary 2 and four seats, indexes 0 and 1 are
  // unlocked and 2 and 3 are not.
  for (size_t i = 0; i < _sitstates.size(); ++i) _sitstates[i]->Unlock = static_cast<int>(i) < row->Boundary;
  ChangeModel();
}

void DiningTable::ChangeModel() {
  if (Base == nullptr) return;
  engine::Transform* holder = transform().Find("prefab");
  if (holder == nullptr || holder->childCount() == 0) {
    LOG_ERROR("dining table {}: no model under \"prefab\" to replace", BuildingId);
    return;
  }
  engine::Transform* old = holder->GetChild(0);
  // The pose is copied out now because the old model is destroyed before the new one takes its
  // place.
  const engine::Vec3 pos = old->localPosition();
  const engine::Quat rot = old->localRotation();
  const engine::Vec3 scale = old->localScale();
  // The new model is made before the old one is touched, so a failed spawn leaves the table as it
  // was.
  engine::GameObject* model = bworld::Spawn(Base->ChairPrefabs);
  if (model == nullptr) {
    LOG_ERROR("dining table {}: chair model \"{}\" could not be made; the old one stays", BuildingId, Base->ChairPrefabs);
    return;
  }
  old->SetParent(nullptr, false);
  engine::DestroyImmediate(&old->gameObject());
  model->transform().SetParent(holder, false);
  model->transform().SetLocalPosition(pos);
  model->transform().SetLocalRotation(rot);
  model->transform().SetLocalScale(scale);
  bworld::Fire(kEventBuildingChangeModel, model, this);
}

Kitchen* DiningTable::GetKitchen() {
  if (_kitchenLooked) return kitchen;
  auto& links = SeatLinks::Current();
  if (!links.buildingById) {
    LogNotBuilt("scene buildings");
    return nullptr;
  }
  // A finished lookup is remembered even if it found no kitchen, or a building of another type.
  // When the lookup hook is not set the function returns earlier, so a later call tries again.
  _kitchenLooked = true;
  kitchen = dynamic_cast<Kitchen*>(links.buildingById(KitchenId));
  return kitchen;
}

void DiningTable::SetLock(const SitPoint* point, bool locked) {
  // IsLocked belongs to a single seat and is separate from Unlock, which follows the kitchen
  // level; a seat is offered only when both allow it. An unknown point changes nothing.
  if (SitPointState* s = GetSitPointState(GetIndexBySitPoint(point))) s->IsLocked = locked;
}

const SitPoint* DiningTable::GetEmptyAndCleanSit() const {
  // The loop variable must stay a reference: its address minus that of the first element gives the
  // seat index. The first match in list order wins, and nothing is reserved here.
  for (const auto& s : _sitstates)
    if (s->Unlock && !s->IsLocked && !s->IsBusy && s->State == CleanState::CS_VERY_CLEAN)
      return &SitPoints[static_cast<size_t>(&s - &_sitstates[0])];
  return nullptr;
}

const SitPoint* DiningTable::GetDirtySit() const {
  for (const auto& s : _sitstates)
    if (s->Unlock && s->State == CleanState::CS_DIRTY && !s->IsBusy)
      return &SitPoints[static_cast<size_t>(&s - &_sitstates[0])];
  return nullptr;
}

int DiningTable::GetIndexBySitPoint(const SitPoint* point) const {
  // Seats are compared by address, so a copy of a SitPoint, like a null pointer, gives -1.
  for (size_t i = 0; i < SitPoints.size(); ++i)
    if (&SitPoints[i] == point) return static_cast<int>(i);
  return -1;
}

SitPointState* DiningTable::GetSitPointState(int index) {
  if (index < 0 || static_cast<size_t>(index) >= _sitstates.size()) return nullptr;
  return _sitstates[static_cast<size_t>(index)].get();
}

int DiningTable::Sit(const SitPoint* point, ISeatCustomer& customer) {
  const int i = GetIndexBySitPoint(point);
  SitPointState* s = GetSitPointState(i);
  if (s == nullptr) {
    LOG_ERROR("this point is wrong!");
    return -1;
  }
  customer.PlayAction("SitIdle");
  if (point->SitTransform) {
    customer.Warp(point->SitTransform->position());
    if (point->EatTransform) {
      engine::Vec3 d = point->EatTransform->position() - point->SitTransform->position();
      // Dropping the height keeps the customer upright: an offset of (0, 0.4, 1) to the plate
      // becomes the direction (0, 0, 1).
      d.y = 0;
      customer.SetForward(d);
    }
  }
  customer.SavaSitInfo(GetKitchen(), s);
  // The seat receives its customer before PlaceOrder is handed that seat.
  s->SetSit(customer);
  if (!customer.IsStomach()) {
    if (Kitchen* k = GetKitchen()) k->PlaceOrder(*s);
    else LOG_ERROR("dining table {}: kitchen {} not found; the order is not placed", BuildingId, KitchenId);
  }
  return i;
}

void DiningTable::StandUp(const SitPoint* point) {
  SitPointState* s = GetSitPointState(GetIndexBySitPoint(point));
  if (s == nullptr) return LOG_ERROR("this point is wrong!");
  s->SetUp();
}

void DiningTable::CleanUpSit(const SitPoint* point, StationWorker& cleaner) {
  SitPointState* s = GetSitPointState(GetIndexBySitPoint(point));
  if (s == nullptr) return LOG_ERROR("this point is wrong!");
  s->ClearDirty(cleaner);
}

void DiningTable::PutItem(const SitPoint* point, const ItemPtr& item) {
  if (GetIndexBySitPoint(point) < 0 || !item || !item->go || !point->EatTransform) return;
  item->go->transform().SetParent(point->EatTransform.Get(), false);
  item->go->transform().SetLocalPosition({0, 0, 0});
}

void DiningTable::TriggerStay(StationWorker& role, engine::Transform& t) {
  if (!role.IsPlayer() || !role.CanCharged()) return;
  for (auto& s : _sitstates) {
    if (s->Point.TrrigerArea.Get() != &t) continue;
    if (!s->CanClear()) return;
    role.SetChargedManager(s->chargedManager.get());
    role.SetActiveAttach(false);
    // The player cleans without the timed charge, so StayCharged is normally null here and
    // SuccessCharged leaves Worker null. That is why Worker is assigned by hand afterwards and not
    // before.
    s->chargedManager->SuccessCharged(nullptr);
    s->SuccessCharged();
    s->chargedManager->Worker = &role;
    s->ClearDirty(role);
    return;
  }
}

void DiningTable::TriggerEnter(StationWorker&, engine::Transform&) {}
void DiningTable::TriggerExit(StationWorker&, engine::Transform&) {}

void DiningTable::Update() { Tick(static_cast<float>(engine::Time::deltaTime())); }

void DiningTable::Tick(float dt) {
  for (auto& s : _sitstates) s->Update(dt);
}

}  // namespace game
