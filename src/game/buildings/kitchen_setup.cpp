// The kitchen's side outside the service loop: creation, level, model, shelf display, capacity
// markers and the stored shelves.
#include <map>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/json/json.h"
#include "engine/log.h"
#include "engine/render/animator.h"
#include "game/buildings/building_world.h"
#include "game/buildings/kitchen.h"
#include "game/characters/entity_helper.h"
#include "game/data/item_rows.h"
#include "game/data/stage_rows.h"

namespace game {

namespace {
constexpr int kLevelUpSound = 21;
// Used while the buildLvUpEffectDuration hook is unset.
constexpr float kDefaultLevelUpSeconds = 2.0f;
const char* const kLevelUpEffect = "Building_LevelUp";
}  // namespace

// The order of steps matters: places come before the shelves built on them, and shelves before the
// stored items that fill them. Capacity markers come last, so a shelf restored full shows its
// marker right away.
void Kitchen::Awake() {
  // Points that are already filled are kept, so slots are not added a second time.
  if (FoodPoints.empty()) {
    for (auto& slot : FoodPointSlots) {
      // A skipped slot makes no shelf, so later shelves move down by one index, and stored piles
      // are found by that index.
      if (!slot) continue;
      FoodPoint p;
      p.Point = &slot->transform();
      p.IsUnlock = slot->IsUnlock;
      p.FoodId = slot->FoodId;
      p.Foods = slot->Foods;
      FoodPoints.push_back(p);
    }
  }
  Building::Awake();
  // Looks up KitchenHelper when called, so it reaches whichever strategy is in use at that moment,
  // not the one present at creation.
  GetChargedManager().ClearWorkHandle = [this] {
    if (KitchenHelper) KitchenHelper->BreakOffWork();
  };
  _takeTrans = transform().Find("beicai");
  SubscribeUnlocks();
  auto& w = BuildingWorld::Current();
  if (w.adoptTriggerZones) w.adoptTriggerZones(gameObject(), *this); else LogNotBuilt("trigger zones");
  if (engine::Transform* marker = transform().Find("biaoshi")) {
    _biaoshiAni = marker->gameObject().GetComponent<engine::Animator>();
    if (_biaoshiAni) _biaoshiAni->Play("biaoshi_Small");
  }
  MakeShelves();
  _orders.clear();
  switch (CookType) {
    case game::CookType::Cut: normalHelper = std::make_unique<SpecialHelper>(*this); break;
    case game::CookType::Factory: normalHelper = std::make_unique<FactoryHelper>(*this); break;
    default: normalHelper = std::make_unique<SimpleHelper>(*this); break;
  }
  KitchenHelper = normalHelper.get();
  KitchenHelper->Init();
  _isStomach = _hasStomach = false;
  SetShelvesDisplay();
  DeserilizeItem();
  if (CookType == game::CookType::Cook || CookType == game::CookType::Drink) {
    for (auto& c : _foodContainers) {
      if (w.createCapacityHud) c->HUD = w.createCapacityHud(c->Point().Point.Get());
      else LogNotBuilt("capacity markers");
      RefreshCapacityHud(*c);
    }
  }
  _chargedSucced = [this] { OnChargedSucceeded(); };
}

// The flag prevents a double subscription. If the event hook is missing the flag stays false, so
// the next OnEnable tries again.
void Kitchen::SubscribeUnlocks() {
  if (_subscribed) return;
  auto& w = BuildingWorld::Current();
  if (!w.subscribe) {
    LogNotBuilt("events");
    return;
  }
  w.subscribe(kEventCheckPointUnlock, this, [this] { OnCheckPointUnlock(); });
  _subscribed = true;
}

// Disabling unsubscribes; a kitchen switched on again hears the unlocks again.
void Kitchen::OnEnable() {
  if (HasAwoken()) SubscribeUnlocks();
}

void Kitchen::MakeShelves() {
  _foodContainers.clear();
  // The level row's value wins over the content's Capacity. Plain shelves turn zero or less into
  // 10, while counted shelves receive the number unchanged.
  int capacity = Base ? Base->CarryUpgrade : Capacity;
  // Shelves are made on the elements of FoodPoints themselves, and GetFoodContainer matches their
  // addresses. Adding or removing points afterwards would break that link.
  for (FoodPoint& point : FoodPoints) {
    if (CookType == game::CookType::Cut) {
      _foodContainers.push_back(std::make_unique<SpecialContainer>(*this, point, capacity));
    } else {
      _foodContainers.push_back(std::make_unique<FoodContainer>(*this, point, capacity <= 0 ? 10 : capacity));
    }
  }
}

// Storing on disable keeps the shelves even if the kitchen is never switched on again.
// Unsubscribing keeps an unlock event from calling into a disabled or destroyed kitchen.
void Kitchen::OnDisable() {
  SerilizeItem();
  auto& w = BuildingWorld::Current();
  if (_subscribed && w.unsubscribe) w.unsubscribe(kEventCheckPointUnlock, this);
  _subscribed = false;
}

void Kitchen::OnApplicationPause(bool paused) {
  if (paused) SerilizeItem();
}

// Fires the unlock event for each unlocked shelf on every call, including shelves that were open
// before, so listeners must accept repeats.
void Kitchen::SetShelvesDisplay() {
  for (FoodPoint& p : FoodPoints) {
    if (!p.Point) continue;
    p.Point->gameObject().SetActive(p.IsUnlock);
    if (p.IsUnlock) bworld::Fire(kEventFoodContainerUnlock, p.Point.Get(), this);
  }
}

void Kitchen::OnCheckPointUnlock() {
  if (CookType == game::CookType::Factory) return;
  // Shelves update first because SetShelvesDisplay reads IsUnlock right after.
  for (auto& c : _foodContainers) c->SetUnlockState();
  SetShelvesDisplay();
}

// The marker shows only on a full shelf; otherwise it is made transparent and its text and
// position are left as they were.
void Kitchen::RefreshCapacityHud(FoodContainer& c) {
  if (!c.HUD) return;
  if (!c.IsFull()) {
    c.HUD->SetAlpha(0);
    return;
  }
  c.HUD->SetAlpha(1);
  c.HUD->SetCapacity(static_cast<int>(c.Items().size()), c.Point().Capacity);
  engine::Vec3 at = c.Point().Foods ? c.Point().Foods->position() : transform().position();
  // Raises the marker by the height of the pile, so a base at 1.0 with items 0.5 high puts it at
  // 1.5.
  at.y += GetItemHeight(c.Items());
  c.HUD->SetWorldPosition(at);
}

// --- level and model ---

void Kitchen::InitBuildData(bool needEffect) {
  // Without a level row nothing changes: model, capacity and effect are all left alone.
  if (!ReadLevelRow()) return;
  if (Base) {
    ChangeModel();
    // Runs even if the model change failed, so the new level's capacity still applies. Markers are
    // refreshed because a shelf's fullness may change with it.
    for (auto& c : _foodContainers) {
      c->Point().Capacity = Base->CarryUpgrade;
      RefreshCapacityHud(*c);
    }
  }
  if (needEffect) ShowLevelUpEffect();
}

void Kitchen::ShowLevelUpEffect() {
  auto& w = BuildingWorld::Current();
  if (!w.showEffect) {
    LogNotBuilt("effects");
    return;
  }
  const float seconds = w.buildLvUpEffectDuration ? w.buildLvUpEffectDuration() : kDefaultLevelUpSeconds;
  engine::GameObject* effect = w.showEffect(kLevelUpEffect, seconds, transform().position());
  // No effect object also means no level-up sound.
  if (!effect) return;
  bworld::PlaySound(kLevelUpSound);
  if (Base) EntityHelper::ReloadEffectAttr(effect, Base->Effects, false);
}

void Kitchen::ChangeModel() {
  if (!SwapModel()) LOG_ERROR("buildings: kitchen {} could not change its model", BuildingId);
}

// The new model is spawned before the old one goes, so a failed spawn keeps the kitchen visible.
bool Kitchen::SwapModel() {
  if (!Base) return false;
  engine::Transform* holder = transform().Find("prefab");
  if (!holder || holder->childCount() == 0) {
    LOG_ERROR("buildings: kitchen {} has no model under 'prefab'", BuildingId);
    return false;
  }
  engine::Transform* old = holder->GetChild(0);
  // The old model's local pose is read before it is destroyed, so the new one stands in the same
  // place with the same scale.
  const engine::Vec3 pos = old->localPosition();
  const engine::Quat rot = old->localRotation();
  const engine::Vec3 scale = old->localScale();
  engine::GameObject* model = bworld::Spawn(Base->BuildPrefabs, true);
  if (!model) return false;
  // Removed at once rather than at the end of the frame, so the next change finds the new model as
  // the first child.
  engine::DestroyImmediate(&old->gameObject());
  model->transform().SetParent(holder, false);
  model->transform().SetLocalPosition(pos);
  model->transform().SetLocalRotation(rot);
  model->transform().SetLocalScale(scale);
  // Fired after the pose is set, so listeners see the model where it will stay.
  bworld::Fire(kEventBuildingChangeModel, model, this);
  return true;
}

// --- store ---

std::string Kitchen::StoreKey() const { return std::to_string(_sceneId) + "_" + std::to_string(BuildingId); }

// Stores item ids by shelf index and leaves out empty shelves: ids 11, 11 on shelf 0 and 12 on
// shelf 2 give 0: [11, 11] and 2: [12]. With every shelf empty an empty record is still written,
// which replaces the older one.
void Kitchen::SerilizeItem() {
  auto& w = BuildingWorld::Current();
  if (!w.setString) {
    LogNotBuilt("profile store");
    return;
  }
  std::map<int, std::vector<int>> piles;
  std::map<int, int> nums;
  for (size_t i = 0; i < _foodContainers.size(); ++i) {
    FoodContainer& c = *_foodContainers[i];
    if (c.Items().empty()) continue;
    auto& ids = piles[static_cast<int>(i)];
    for (const ItemPtr& item : c.Items()) ids.push_back(item ? item->ItemId : 0);
    // A counted shelf holds one model with several servings, so the id list alone cannot tell how
    // much is left; the count goes into a second record.
    if (auto* counted = dynamic_cast<SpecialContainer*>(&c)) nums[static_cast<int>(i)] = counted->Num;
  }
  w.setString(StoreKey(), engine::json::Dump(engine::json::ToJson(piles)));
  if (CookType == game::CookType::Cut) w.setString(StoreKey() + "_cut", engine::json::Dump(engine::json::ToJson(nums)));
}

namespace {
// Expects getString to be set, which DeserilizeItem checks first. A missing or empty record is an
// ordinary false, as for a kitchen never stored before.
template <class T>
bool ReadStored(const std::string& key, T& out) {
  auto& w = BuildingWorld::Current();
  std::string text;
  if (!w.getString(key, text) || text.empty()) return false;
  auto parsed = engine::json::Parse(text, key);
  if (!parsed) return false;
  if (!engine::json::FromJson(*parsed, out)) {
    LOG_ERROR("buildings: stored record '{}' has the wrong shape; nothing restored", key);
    return false;
  }
  return true;
}
}  // namespace

// Rebuilds the piles from fresh models. Bad entries are skipped one by one, so a single unknown
// shelf or item does not cost the rest.
void Kitchen::DeserilizeItem() {
  auto& w = BuildingWorld::Current();
  if (!w.getString) {
    LogNotBuilt("profile store");
    return;
  }
  std::map<int, std::vector<int>> piles;
  if (!ReadStored(StoreKey(), piles)) return;
  std::map<int, int> nums;
  const bool counted = CookType == game::CookType::Cut;
  // The result is ignored on purpose: without counts the models still come back, each with full
  // servings.
  if (counted) ReadStored(StoreKey() + "_cut", nums);
  for (const auto& [index, ids] : piles) {
    // The index comes from stored data and may not fit the present number of shelves, so it is
    // checked before use.
    if (index < 0 || index >= static_cast<int>(_foodContainers.size())) {
      LOG_ERROR("buildings: kitchen {} stored shelf {} does not exist; skipped", BuildingId, index);
      continue;
    }
    FoodContainer& shelf = *_foodContainers[static_cast<size_t>(index)];
    for (int id : ids) {
      // A counted shelf takes one model, so only the first id that can be restored is used.
      if (counted && !shelf.Items().empty()) {
        LOG_ERROR("buildings: kitchen {} stored shelf {} holds more than one model; extra dropped", BuildingId, index);
        break;
      }
      const TBItemBase* row = bworld::ItemRow(id);
      if (!row) {
        LOG_ERROR("buildings: kitchen {} stored item {} has no ItemBase row; skipped", BuildingId, id);
        continue;
      }
      auto item = std::make_shared<Item>();
      item->ItemId = id;
      item->Prefab = row->Prefab;
      item->go = bworld::Spawn(row->Prefab, true);
      shelf.PlaceRestored(item);
    }
    auto* special = dynamic_cast<SpecialContainer*>(&shelf);
    // Plain shelves have no servings, and a shelf whose ids were all skipped has no model to
    // adjust.
    if (!special || shelf.Items().empty()) continue;
    special->RestModel(shelf.Items().front());  // sets the servings of the model
    auto it = nums.find(index);
    // A missing count restores the whole model; a count beyond it is clamped.
    int num = it == nums.end() ? special->Capacity : it->second;
    if (num > special->Capacity) {
      LOG_ERROR("buildings: kitchen {} stored servings {} above {}; clamped", BuildingId, num, special->Capacity);
      num = special->Capacity;
    }
    // At least one serving stays, since the shelf does hold a model. With a capacity of 8, a
    // missing count gives 8, 12 gives 8 and 0 gives 1.
    special->Num = std::max(1, num);
    // Repeated because Num has changed since the first call.
    special->RestModel(shelf.Items().front());
  }
}

}  // namespace game
