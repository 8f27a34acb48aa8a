/*
 * Keeps a kitchen shelf's food in one of two ways. FoodContainer is a pile: items are appended,
 * flown to the top and used up from the top, and a used item's model goes back to its pool.
 * SpecialContainer holds a single model and counts Num down, changing the model's look with each
 * serving. The calls for a serving go PreConsumeItem, ConsumeItem, AfterComsume; the counted shelf
 * needs that order, because AfterComsume works out the look from the Num that ConsumeItem has just
 * lowered.
 */
#include "game/buildings/food_container.h"

#include <charconv>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "game/buildings/building_codes.h"
#include "game/buildings/food_point.h"
#include "game/buildings/kitchen.h"
#include "game/data/item_rows.h"

namespace game {

namespace {
constexpr float kPutFlight = 0.5f;
constexpr int kBigFishServingsConst = 6;
constexpr int kWineServingsConst = 7;

void PlaceOnPile(engine::GameObject* model, engine::Transform* foods, float h) {
  if (!model) return;
  if (foods) model->transform().SetParent(foods, false);
  model->transform().SetLocalPosition({0, h, 0});
  model->transform().SetLocalRotation(engine::Quat{});
  model->transform().SetLocalScale({1, 1, 1});
}

// Servings of a whole model plus one.
int ServingsOf(int itemId) {
  // The extra one matches IsEmpty, which answers yes at Num 1: a count of 7 gives six servings, as
  // Num goes from 7 down to 1. Any item other than kBigFishItem takes the wine count.
  return itemId == kBigFishItem ? bworld::ConstInt(kBigFishServingsConst, 1) : bworld::ConstInt(kWineServingsConst, 1);
}

engine::Transform* Child(const Item& item, const std::string& path) {
  return item.go ? item.go->transform().Find(path) : nullptr;
}
}  // namespace

FoodContainer::FoodContainer(Kitchen& kitchen, FoodPoint& foodPoint, int capacity)
    : _kitchen(&kitchen), _point(&foodPoint) {
  const TBItemBase* row = bworld::ItemRow(foodPoint.FoodId);
  // Without a row the place keeps the unlock state, group and capacity it came with.
  if (!row) return;
  SetUnlockState();
  foodPoint.GroupId = row->ItemGroup;
  foodPoint.Capacity = capacity;
  IsCarryTarget = false;
}

void FoodContainer::SetUnlockState() {
  const TBItemBase* row = bworld::ItemRow(_point->FoodId);
  if (!row) return;
  int n = 0;
  const std::string& text = row->ProductFromBuilding;
  // from_chars reads the leading digits and ignores the rest, so "12,13" gives 12. An empty text
  // or a leading space is an error and locks the shelf.
  auto r = std::from_chars(text.data(), text.data() + text.size(), n);
  if (r.ec != std::errc()) {
    LOG_ERROR("buildings: item {} ProductFromBuilding '{}' is not a number; its shelf stays locked", row->Id, text);
    _point->IsUnlock = false;
    return;
  }
  auto& w = BuildingWorld::Current();
  // The number can name a special play or a building type; the special play is asked first, and
  // its answer is final.
  if (w.isSpecialPlayId && w.isSpecialPlayId(n)) {
    _point->IsUnlock = w.isPlayUnlock ? w.isPlayUnlock(n) : false;
    if (!w.isPlayUnlock) LogNotBuilt("special-play unlocks");
    return;
  }
  if (!w.isUnlockByBuildType) {
    LogNotBuilt("scene unlocks");
    _point->IsUnlock = false;
    return;
  }
  _point->IsUnlock = w.isUnlockByBuildType(n);
}

// A restored pile can stand above the capacity: it reads full and takes nothing more.
bool FoodContainer::IsFull() const {
  // An empty shelf is never full, even at Capacity 0. PutItem does not ask, so the limit holds
  // only if the caller checks first.
  return !ItemList.empty() && static_cast<int>(ItemList.size()) >= _point->Capacity;
}

void FoodContainer::FlyOnto(const ItemPtr& item, float h, std::function<void()> action) {
  engine::Handle<engine::Transform> foods = _point->Foods;
  engine::Handle<engine::GameObject> model = item->go;
  if (!model) {
    // The action runs even without a model, so a caller waiting for the landing is not left
    // hanging.
    if (action) action();
    return;
  }
  BuildingFlight f;
  f.trans = &model->transform();
  f.startPos = model->transform().position();
  f.end = foods.Get();
  if (!f.end) f.endPos = f.startPos;
  f.height = h;
  f.arc = 2;
  f.duration = kPutFlight;
  if (foods) model->transform().SetParent(foods.Get(), true);
  // Captures handles and not the container, so the flight may outlast the shelf. If the model has
  // gone by landing, PlaceOnPile does nothing and the action still runs.
  f.onLand = [model, foods, h, action = std::move(action)] {
    PlaceOnPile(model.Get(), foods.Get(), h);
    if (action) action();
  };
  bworld::Fly(std::move(f));
}

void FoodContainer::PutItem(const ItemPtr& item, std::function<void()> action) {
  if (!item) return;
  // Taken before the push, so the item does not add to its own height, while items still in flight
  // do count.
  const float h = _kitchen->GetItemHeight(ItemList);
  ItemList.push_back(item);
  FlyOnto(item, h, std::move(action));
}

void FoodContainer::PlaceRestored(const ItemPtr& item) {
  // Unlike PutItem this has no null check: the item must exist, though its model may be missing.
  const float h = _kitchen->GetItemHeight(ItemList);
  PlaceOnPile(item->go.Get(), _point->Foods.Get(), h);
  ItemList.push_back(item);
}

bool FoodContainer::ConsumeItem(const ItemPtr& item) {
  for (auto it = ItemList.begin(); it != ItemList.end(); ++it) {
    // Compares the pointer and not the item id, so exactly the item given by PreConsumeItem goes,
    // even among others of the same kind.
    if (*it == item) {
      ItemList.erase(it);
      return true;
    }
  }
  return false;
}

bool FoodContainer::PreConsumeItem(ItemPtr& value) {
  if (ItemList.empty()) return false;
  // Only shows the top item; it stays on the pile until ConsumeItem.
  value = ItemList.back();
  return true;
}

void FoodContainer::AfterComsume(const ItemPtr& item) {
  if (item) bworld::Recycle(item->Prefab, item->go.Get());
}

LackItem FoodContainer::GetLackItem() const {
  LackItem lack;
  lack.ItemId = _point->FoodId;
  lack.NeedNum = _point->Capacity;
  const int count = static_cast<int>(ItemList.size());
  // Goes negative on an overfilled pile: 12 items at Capacity 10 give -2, while IsLack is false.
  lack.LackNum = _point->Capacity - count;
  lack.IsLack = count < _point->Capacity && _point->IsUnlock;
  return lack;
}

// --- counted shelf ---

bool SpecialContainer::ConsumeItem(const ItemPtr&) {
  // PreConsumeItem already refuses at Num 1, so only a caller that skips it can bring Num to 0.
  if (Num <= 0) return false;
  --Num;
  return true;
}

bool SpecialContainer::PreConsumeItem(ItemPtr& value) {
  if (IsEmpty()) return false;
  value = ItemList.front();
  return true;
}

// Undoes the hidden pieces and the lowered box before the model returns to its pool; otherwise the
// next user would get a partly served one.
void SpecialContainer::RestoreLook(const Item& item) {
  if (engine::Transform* cut = Child(item, "BigFishCut"))
    for (int i = 0; i < cut->childCount(); ++i) cut->GetChild(i)->gameObject().SetActive(true);
  if (engine::Transform* box = Child(item, "BeerBox/BeerBox01")) box->SetLocalScale({1, 1, 1});
}

void SpecialContainer::PutItem(const ItemPtr& item, std::function<void()> action) {
  if (!item) return;
  // A new model replaces the old one whatever is left of it, so unserved portions are lost.
  if (!ItemList.empty()) {
    for (const ItemPtr& old : ItemList) {
      if (!old) continue;
      RestoreLook(*old);
      bworld::Recycle(old->Prefab, old->go.Get());
    }
    ItemList.clear();
  }
  FlyOnto(item, 0, std::move(action));
  ItemList.push_back(item);
  // Set without waiting for the landing, so the shelf counts as full while the model is still in
  // the air.
  Capacity = Num = ServingsOf(item->ItemId);
}

void SpecialContainer::AfterComsume(const ItemPtr& item) {
  if (Num <= 0 || !item) return;
  auto& w = BuildingWorld::Current();
  if (item->ItemId == kBigFishItem) {
    if (w.clearHoldBigFish) w.clearHoldBigFish(); else LogNotBuilt("big-fish play");
    Capacity = bworld::ConstInt(kBigFishServingsConst, 1);
    // Hides one piece per serving: with Capacity 7, Num 6 hides BigFish01 and Num 1 hides
    // BigFish06. A full count has no piece to hide.
    if (Num < Capacity)
      if (engine::Transform* piece = Child(*item, "BigFishCut/BigFish0" + std::to_string(Capacity - Num)))
        piece->gameObject().SetActive(false);
    if (w.bigFishServedGuide) w.bigFishServedGuide();
  } else {
    Capacity = bworld::ConstInt(kWineServingsConst, 1);
    // The height follows the servings left: Num 6 gives 1.0, Num 4 gives 0.6 and Num 1 gives 0.
    if (engine::Transform* box = Child(*item, "BeerBox/BeerBox01"))
      box->SetLocalScale({1, static_cast<float>(Num - 1) * 0.2f, 1});
    if (w.wineServedGuide) w.wineServedGuide();
  }
}

ItemPtr SpecialContainer::TakeItem() {
  ItemPtr model = ItemList.empty() ? nullptr : ItemList.front();
  // Num and Capacity stay as they were; IsEmpty still answers yes because it looks at the list
  // first.
  ItemList.clear();
  return model;
}

void SpecialContainer::RestModel(const ItemPtr& item) {
  if (!item) return;
  if (item->ItemId == kBigFishItem) {
    Capacity = bworld::ConstInt(kBigFishServingsConst, 1);
    if (engine::Transform* cut = Child(*item, "BigFishCut")) {
      const int pieces = cut->childCount();
      // Sets every numbered piece from Num, which must be restored beforehand. With Capacity 7 and
      // Num 4, pieces 1 to 3 are hidden and 4 to 6 shown, the same look as after three servings.
      for (int i = 1; i <= pieces; ++i)
        if (engine::Transform* piece = cut->Find("BigFish0" + std::to_string(i)))
          piece->gameObject().SetActive(Capacity - Num < i);
    }
  } else {
    Capacity = bworld::ConstInt(kWineServingsConst, 1);
    if (engine::Transform* box = Child(*item, "BeerBox/BeerBox01"))
      box->SetLocalScale({1, static_cast<float>(Num - 1) * 0.2f, 1});
  }
}

}  // namespace game
