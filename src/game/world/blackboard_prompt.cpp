/*
 * Drives a menu board from the price tag table and the scene's progress. Start builds the list of
 * signs first, since showing signs and picking prices both search it, then applies the current
 * state and subscribes to events. The event handlers ignore their arguments and read the state
 * again, so a repeated event does no harm. A sign's visibility and its price drawing are handled
 * separately.
 */
#include "game/world/blackboard_prompt.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/text/number_parse.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/procedures.h"
#include "game/frame/tool.h"
#include "game/progress/locking_data.h"
#include "game/progress/progress_tables.h"

namespace game {

namespace {

engine::GameObject* ChildOf(engine::GameObject& parent, const std::string& name) {
  engine::Transform* t = parent.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

void Show(const engine::Handle<engine::GameObject>& o, bool shown) {
  if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}

}  // namespace

// Each price must be both a whole number and the name of a child: "3|5" needs children "3" and
// "5". Empty parts are skipped, and an empty price list succeeds with no drawings. A failure may
// leave the map partly filled, so InitData discards the whole entry.
bool MenuData::Init() {
  engine::GameObject* sign = Entity.Get();
  if (!sign) return false;
  for (std::string_view part : Tool::Split(Row.Price, '|')) {
    if (part.empty()) continue;
    std::optional<int> value = engine::ParseInt(part);
    engine::GameObject* drawing = ChildOf(*sign, std::string(part));
    if (!value || !drawing) {
      LOG_ERROR("menu board: price \"{}\" of PriceTag row {} is {}", part, Row.Id,
                value ? "not a child of its sign" : "not a whole number");
      return false;
    }
    foodValueEntities[*value] = drawing;
  }
  return true;
}

// One pass shows the match and hides the rest. An unknown price hides all of them.
void MenuData::SetFoodEntity(int price) {
  for (auto& [value, drawing] : foodValueEntities) Show(drawing, value == price);
}

void BlackboardPrompt::Start() {
  _started = true;
  Game* game = CurrentGame();
  // Without a running game the scene id is 0, and only rows for scene 0 would be taken.
  const int sceneId = game ? game->SceneId() : 0;
  std::vector<TBPriceTag> rows;
  if (auto* tables = fw::Framework::Get<fw::DataTableService>())
    if (const auto* table = tables->GetDataTable<TBPriceTag>())
      rows.assign(table->GetAllRows().begin(), table->GetAllRows().end());
  InitData(rows, sceneId);
  ShowMuenFromScene();
  RefreshFoodPriceFromScene();
  fw::EventComponent* events = GameEntry::Event();
  EventExtension::Subscribe(events, CustomEventType::UnlockBuilding, this, &BlackboardPrompt::OnUnlockBuilding);
  EventExtension::Subscribe(events, CustomEventType::Unlock, this, &BlackboardPrompt::OnUnlock);
  EventExtension::Subscribe(events, CustomEventType::LangugeChange, this, &BlackboardPrompt::OnLangugeChange);
  // The two tag sets must be found before RefreshMenu below, which works on these handles.
  _menuChinese = ChildOf(gameObject(), "PriceTagChinese");
  _menuEnglish = ChildOf(gameObject(), "PriceTagEnglish");
  RefreshMenu(LanguageTool::IsChinese());
}

void BlackboardPrompt::OnDestroy() {
  // A board destroyed before Start has no subscriptions to take back.
  if (!_started) return;
  fw::EventComponent* events = GameEntry::Event();
  EventExtension::Unsubscribe(events, CustomEventType::UnlockBuilding, this, &BlackboardPrompt::OnUnlockBuilding);
  EventExtension::Unsubscribe(events, CustomEventType::Unlock, this, &BlackboardPrompt::OnUnlock);
  EventExtension::Unsubscribe(events, CustomEventType::LangugeChange, this, &BlackboardPrompt::OnLangugeChange);
}

void BlackboardPrompt::InitData(const std::vector<TBPriceTag>& rows, int sceneId) {
  // Starting from an empty list lets the board be set up again without duplicate entries.
  _unLockMenus.clear();
  for (const TBPriceTag& row : rows) {
    if (row.Scene != sceneId) continue;
    engine::GameObject* sign = ChildOf(gameObject(), row.PrefabsName);
    if (!sign) {
      LOG_ERROR("menu board: PriceTag row {} names sign \"{}\", which the board lacks", row.Id, row.PrefabsName);
      continue;
    }
    // The sign is hidden before its data is checked, so a row skipped below leaves its sign
    // hidden.
    sign->SetActive(false);
    MenuData menu;
    menu.Entity = sign;
    menu.Row = row;
    std::optional<std::vector<int>> needs = Tool::GetArray<int>(row.Bulid, '|');
    if (!needs) {
      LOG_ERROR("menu board: PriceTag row {} has buildings \"{}\" that are not whole numbers", row.Id, row.Bulid);
      continue;
    }
    menu.NeedFoods = std::move(*needs);
    if (!menu.Init()) continue;
    _unLockMenus.push_back(std::move(menu));
  }
}

void BlackboardPrompt::ShowMuen(const std::vector<int>& unlocked) {
  for (MenuData& menu : _unLockMenus) {
    // A sign once shown is not examined again and stays shown. The empty check matters because
    // all_of is true for an empty list, which would show a sign that names no buildings.
    if (menu.IsUnlock || menu.NeedFoods.empty()) continue;
    // With needs 101 and 102, an unlocked list holding only 101 leaves the sign hidden. The order
    // of the list and further ids in it make no difference.
    const bool all = std::all_of(menu.NeedFoods.begin(), menu.NeedFoods.end(), [&](int id) {
      return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
    });
    if (!all) continue;
    menu.IsUnlock = true;
    Show(menu.Entity, true);
  }
}

void BlackboardPrompt::ShowMuenFromScene() {
  Game* game = CurrentGame();
  if (game && game->CurrentLockingData) ShowMuen(game->CurrentLockingData->GetBuildings());
}

void BlackboardPrompt::SetPrice(const char* sign, const std::string& priceText, const char* column) {
  auto menu = std::find_if(_unLockMenus.begin(), _unLockMenus.end(),
                           [&](const MenuData& m) { return m.Row.PrefabsName == sign; });
  // A scene without this sign is normal and not logged. A sign still hidden does get its price, so
  // the right drawing is chosen by the time it appears.
  if (menu == _unLockMenus.end()) return;
  std::optional<int> price = engine::ParseInt(priceText);
  if (!price) {
    LOG_ERROR("menu board: {} \"{}\" of the last bought unlock is not a whole number; the sign keeps its price",
              column, priceText);
    return;
  }
  menu->SetFoodEntity(*price);
}

// The signs are handled independently: an unreadable beer price does not stop the salmon sign from
// updating.
void BlackboardPrompt::RefreshFoodPrice(const std::string& beerPrice, const std::string& salmonPrice) {
  SetPrice(kBeerBoard, beerPrice, "BeerPrice");
  SetPrice(kSalmonBoard, salmonPrice, "SalmonPrice");
}

void BlackboardPrompt::RefreshFoodPriceFromScene() {
  Game* game = CurrentGame();
  if (!game || !game->CurrentLockingData) return;
  const int id = game->CurrentLockingData->GetLastLock();
  // An id of 0 is taken as nothing bought yet, and the drawings are left as they are.
  if (id == 0) return;
  const TBUnlockBase* row = Tables().Unlock(id);
  if (!row) {
    LOG_ERROR("menu board: the last bought unlock {} has no row", id);
    return;
  }
  RefreshFoodPrice(row->BeerPrice, row->SalmonPrice);
}

void BlackboardPrompt::RefreshMenu(bool chinese) {
  Show(_menuChinese, chinese);
  Show(_menuEnglish, !chinese);
}

void BlackboardPrompt::OnUnlockBuilding(const void*, const GameEventBase&) { ShowMuenFromScene(); }
void BlackboardPrompt::OnUnlock(const void*, const GameEventBase&) { RefreshFoodPriceFromScene(); }
void BlackboardPrompt::OnLangugeChange(const void*, const GameEventBase&) { RefreshMenu(LanguageTool::IsChinese()); }

}  // namespace game
