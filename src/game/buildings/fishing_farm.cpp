/*
 * Runs the pier's fishing cycle and keeps its basket. Awake restores the stored basket and
 * prepares SuccessCharged as the charge's callback; Tick then feeds the charge and, while a worker
 * is there, moves the state from START to ING to END and back to ING. A catch enters _products as
 * soon as EndProduct makes it, and only then does its model fly, through Launch and Land. So
 * _products, not what has landed on screen, decides fullness, stacking height and what is stored.
 */
#include "game/buildings/fishing_farm.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/json/json.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "game/buildings/building_world.h"
#include "game/buildings/farm_world.h"
#include "game/buildings/station_worker.h"
#include "game/data/item_rows.h"

namespace game {

namespace {
constexpr int kThrowRodSound = 14;
constexpr int kSplashSound = 15;
constexpr int kGuideFishingStep = 2;
constexpr int kGuideFishingAddStep = 3;
constexpr float kBiteSeconds = 1.0f;
constexpr float kFlightSeconds = 1.0f;
constexpr float kFlightDelay = 0.5f;
constexpr float kFlightArc = 2.0f;
constexpr float kDefaultDelaySleep = 2.0f;

void PlayMarker(const engine::Handle<engine::Animator>& ani, const char* state) {
  if (ani) ani->Play(state);
}

int GuideStep() {
  auto& w = BuildingWorld::Current();
  // Without the hook the answer is -1, which matches neither guide step, so no guide event is
  // fired.
  return w.guideStep ? w.guideStep() : -1;
}
}  // namespace

// Copies the scene settings only. The basket stays behind, or two piers would own the same models,
// and the copy gets its own _life token, so destroying one pier does not silence the other's
// timers.
FishingFarm::FishingFarm(const FishingFarm& other)
    : Building(other),
      IZoneOwner(),
      ISerilizeItem(),
      ProductItemId(other.ProductItemId),
      ProductNumInOnce(other.ProductNumInOnce),
      ProductPoint(other.ProductPoint),
      WorkPonit(other.WorkPonit),
      FishStart(other.FishStart),
      BasketPoint(other.BasketPoint),
      VirtualCamera(other.VirtualCamera),
      TakeMax(other.TakeMax) {}

void FishingFarm::Awake() {
  Building::Awake();
  if (engine::Transform* marker = transform().Find("biaoshi")) {
    _biaoshiAni = marker->gameObject().GetComponent<engine::Animator>();
    PlayMarker(_biaoshiAni, "biaoshi_Small");
  }
  auto& w = BuildingWorld::Current();
  // Both zones report to this pier; the trigger methods tell them apart by comparing the
  // transform's address.
  for (engine::Transform* zone : {ProductPoint.Get(), WorkPonit.Get()}) {
    if (!zone) continue;
    if (w.adoptTriggerZones) w.adoptTriggerZones(zone->gameObject(), *this); else LogNotBuilt("trigger zones");
  }
  _products.clear();
  // Replaces whatever the scene set, and has to come before DeserilizeItem, which cuts a longer
  // stored list to this number.
  TakeMax = 20;
  DeserilizeItem();
  GetChargedManager().ClearWorkHandle = [this] { ClearWorkStatus(); };
  _fishState = FisherState::FS_FISH_NONE;
  _chargedSucced = [this] { SuccessCharged(); };
}

void FishingFarm::Update() { Tick(static_cast<float>(engine::Time::deltaTime())); }

void FishingFarm::OnDestroy() {
  SerilizeItem();
  // From here on the callbacks of waiting timers and flights stop at their life check, even if the
  // object's memory is still there.
  _life.reset();
}

void FishingFarm::OnApplicationPause(bool paused) {
  if (paused) SerilizeItem();
}

// A basket restored over its capacity still counts as full.
bool FishingFarm::IsFull() { return static_cast<int>(_products.size()) >= TakeMax; }

ItemPtr FishingFarm::TakeItem() { return pworld::PopNewest(_products); }

engine::GameObject* FishingFarm::GetTakePoint() { return BasketPoint ? &BasketPoint->gameObject() : nullptr; }

// --- cycle ---

void FishingFarm::Tick(float dt) {
  ChargedManager& cm = GetChargedManager();
  // Comes before the return below, so the charge gets its time even with no worker set or while
  // the fishing game holds the cycle.
  cm.UpdateCharged(dt, _chargedSucced);
  StationWorker* worker = cm.Worker;
  // Returning here leaves the state and timers untouched, so the cycle goes on later from where it
  // stopped.
  if (!worker || pworld::FishGameRunning(*this)) return;
  switch (_fishState) {
    case FisherState::FS_FISH_START:
      worker->PlayAction("ThrowRod");
      _fishState = FisherState::FS_FISH_ING;
      _totalTimer = 0;
      if (worker->IsPlayer()) bworld::PlaySound(kThrowRodSound, "Scene");
      break;
    case FisherState::FS_FISH_ING: {
      _totalTimer += dt;
      if (IsFull()) {
        // _totalTimer keeps running while the basket is full. With a fishing time of 5 and 8
        // seconds gone, the first frame with room lands a catch at once. _delaySleep counts only
        // full frames and is cleared by the next catch or charge.
        _delaySleep += dt;
        worker->HideWorkProgress();
        auto& w = BuildingWorld::Current();
        const float delay = w.delaySleep ? w.delaySleep() : kDefaultDelaySleep;
        if (_delaySleep >= delay) {
          worker->SetResetEffectState(true);
        } else if (_totalTimer >= kBiteSeconds) {
          worker->PlayAction("Fishing");
        }
        break;
      }
      if (_totalTimer >= kBiteSeconds) worker->PlayAction("Fishing");
      const float fishTime = worker->FishSeconds();
      if (fishTime <= 0) {
        // Without a fishing time every frame would land a catch.
        if (!_noFishTimeLogged) LOG_ERROR("buildings: pier {} worker has no fishing time; no catch", BuildingId);
        // The flag is not cleared again, so a pier reports this once and not on every frame.
        _noFishTimeLogged = true;
        break;
      }
      worker->SetWorkIcon("fish");
      worker->SetWorkProgress(_totalTimer / fishTime);
      worker->SetResetEffectState(false);
      if (_totalTimer >= fishTime) {
        EndProduct(ProductItemId);
        // The state moves on even if EndProduct made nothing, so an item without a row or model is
        // tried again after another full fishing time, not on the next frame.
        _fishState = FisherState::FS_FISH_END;
      }
      break;
    }
    case FisherState::FS_FISH_END:
      worker->PlayAction("OutRod");
      // Goes back to ING and not to START, so the rod is thrown once per charge and not once per
      // catch.
      _fishState = FisherState::FS_FISH_ING;
      _totalTimer = 0;
      _delaySleep = 0;
      break;
    case FisherState::FS_FISH_NONE: break;
  }
}

void FishingFarm::EndProduct(int itemId) {
  for (int i = 0; i < ProductNumInOnce; ++i) {
    // Checked for each fish: with 18 of 20 in the basket and ProductNumInOnce 3, two are made and
    // the third pass returns. Leaving early also skips the guide event below.
    if (IsFull()) return;
    ItemPtr item = pworld::MakeItem(itemId);
    if (!item) return;
    _row = bworld::ItemRow(itemId);
    engine::Transform& model = item->go->transform();
    if (FishStart) model.SetPosition(FishStart->position());
    model.SetLocalScale({1, 1, 1});
    // Measured before the push, so the fish is not counted in its own height. Pushing before the
    // flight lets the next fish stack above one that is still in the air.
    const float h = GetItemHeight(_products);
    _products.push_back(item);
    Launch(item, h);
  }
  if (GuideStep() == kGuideFishingStep) bworld::Fire(kEventGuideFishing, {}, this);
}

void FishingFarm::Launch(const ItemPtr& item, float height) {
  // Held weakly on purpose: a shared copy in the callbacks would keep the token alive, and the
  // check for a destroyed pier could not work. `this` may be used only after that check.
  std::weak_ptr<const int> life = _life;
  auto takeOff = [this, life, item, height] {
    // The delay leaves time for the model to disappear as well, so its handle is tested again.
    if (life.expired() || !item->go) return;
    PlayFishEffect(true);
    BuildingFlight f;
    f.trans = &item->go->transform();
    f.startPos = FishStart ? FishStart->position() : f.trans->position();
    f.end = ProductPoint.Get();
    // Without a ProductPoint the flight ends where it began.
    f.endPos = ProductPoint ? ProductPoint->position() + engine::Vec3{0, height, 0} : f.startPos;
    f.height = height;
    f.arc = kFlightArc;
    f.duration = kFlightSeconds;
    f.onLand = [this, life, item, height] {
      if (!life.expired()) Land(item, height);
    };
    bworld::Fly(std::move(f));
  };
  auto& w = BuildingWorld::Current();
  if (w.addTimer) {
    w.addTimer(kFlightDelay, std::move(takeOff));
  } else {
    LogNotBuilt("timers");
    takeOff();
  }
}

void FishingFarm::Land(const ItemPtr& item, float height) {
  // A fish taken while in the air belongs to its taker now.
  if (std::find(_products.begin(), _products.end(), item) == _products.end()) return;
  // The height from launch still fits: TakeItem removes only the newest fish, so nothing below one
  // that is still in the basket has gone.
  pworld::PlaceUnder(*item, ProductPoint.Get(), {0, height, 0});
  if (GuideStep() == kGuideFishingAddStep && _products.size() > 1) bworld::Fire(kEventGuideFishingAdd, {}, this);
}

void FishingFarm::PlayFishEffect(bool play) {
  // The effect is spawned on first use and then kept and reused. Switching off an effect that was
  // never spawned does nothing.
  if (!_fishEffect) {
    if (!play) return;
    _fishEffect = bworld::Spawn("FishEffect");
    if (!_fishEffect) return;
  }
  _fishEffect->SetActive(play);
  if (!play) return;
  if (FishStart) {
    const engine::Vec3 at = FishStart->position();
    // Only x and z follow FishStart: a start at (3, 1.5, 7) puts the splash at (3, 0.2, 7).
    _fishEffect->transform().SetPosition({at.x, 0.2f, at.z});
  }
  if (auto* ps = _fishEffect->GetComponent<engine::Animator>()) ps->Play("FishEffect");
  StationWorker* worker = GetChargedManager().Worker;
  if (worker && worker->IsPlayer()) bworld::PlaySound(kSplashSound, "Scene");
}

// --- manning ---

void FishingFarm::SuccessCharged() {
  _delaySleep = 0;
  _fishState = FisherState::FS_FISH_START;
  StationWorker* worker = GetChargedManager().Worker;
  // The cycle has started for any worker by now; the move to the spot, the event and the handover
  // to the fishing game are for the player alone.
  if (!worker || !worker->IsPlayer()) return;
  if (WorkPonit) {
    worker->SetPosition(WorkPonit->position());
    worker->SetForward(WorkPonit->forward());
  }
  bworld::Fire(kEventFishPlay, true, this);
  pworld::SetFishBuild(this);
}

// Undoes the player's part of SuccessCharged without asking who worked. It leaves _fishState as it
// is; Tick's test for a worker is what holds the cycle.
void FishingFarm::ClearWorkStatus() {
  bworld::Fire(kEventFishPlay, false, this);
  pworld::SetFishBuild(nullptr);
}

// --- zones ---

void FishingFarm::TriggerEnter(StationWorker& role, engine::Transform& t) {
  if (!role.IsPlayer()) return;
  // The take on entering skips the CanCharged test that TriggerStay makes for the repeated ones.
  if (IsBasketZone(t)) role.Take(*this);
  else if (IsWorkZone(t)) PlayMarker(_biaoshiAni, "biaoshi_Grow");
}

void FishingFarm::TriggerExit(StationWorker&, engine::Transform& t) {
  if (IsWorkZone(t)) PlayMarker(_biaoshiAni, "biaoshi_Narrow");
}

void FishingFarm::TriggerStay(StationWorker& role, engine::Transform& t) {
  if (!role.IsPlayer() || !role.CanCharged()) return;
  if (IsWorkZone(t)) {
    ChargedManager& cm = GetChargedManager();
    if (cm.StartCharged()) cm.StartCharged(role);
  } else if (IsBasketZone(t)) {
    role.Take(*this);
  }
}

// --- store ---

std::string FishingFarm::StoreKey() const { return std::to_string(_sceneId) + "_" + std::to_string(BuildingId); }

void FishingFarm::SerilizeItem() {
  auto& w = BuildingWorld::Current();
  if (!w.setString) {
    LogNotBuilt("profile store");
    return;
  }
  // Ids go from the bottom of the stack to the top, the order in which DeserilizeItem builds it up
  // again. A null entry is written as 0.
  std::vector<int> ids;
  for (const ItemPtr& item : _products) ids.push_back(item ? item->ItemId : 0);
  w.setString(StoreKey(), engine::json::Dump(engine::json::ToJson(ids)));
}

void FishingFarm::DeserilizeItem() {
  auto& w = BuildingWorld::Current();
  if (!w.getString) {
    LogNotBuilt("profile store");
    return;
  }
  std::string text;
  if (!w.getString(StoreKey(), text) || text.empty()) return;
  auto parsed = engine::json::Parse(text, StoreKey());
  std::vector<int> ids;
  if (!parsed || !engine::json::FromJson(*parsed, ids)) {
    LOG_ERROR("buildings: stored basket '{}' is not a list of item ids; the basket starts empty", StoreKey());
    return;
  }
  if (static_cast<int>(ids.size()) > TakeMax) {
    LOG_ERROR("buildings: stored basket '{}' holds {} fish, more than {}; the rest is dropped", StoreKey(),
              ids.size(), TakeMax);
    // Cuts from the top: of 23 stored fish the 20 lowest stay.
    ids.resize(static_cast<size_t>(TakeMax));
  }
  for (int id : ids) {
    ItemPtr item = pworld::MakeItem(id);
    // A skipped id leaves no gap, since the next height is measured on the fish really restored.
    if (!item) continue;
    pworld::PlaceUnder(*item, ProductPoint.Get(), {0, GetItemHeight(_products), 0});
    _products.push_back(item);
  }
}

}  // namespace game
