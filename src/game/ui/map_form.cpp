/*
 * Shows the stage table as a scrolling list in which a small set of row views is reused. OnInit
 * makes the form both the row source and the data source of the list, and OnOpen gives the list
 * its row count and refills it. GetObject and ReturnObject lend views out and take them back
 * through the idle stack, while ProvideData writes one stage into a view and binds its buttons.
 * Clicks then go to OnGo, OnCollect or OnDouble, and the last two refresh the rows once the
 * earnings are taken.
 */
#include "game/ui/map_form.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/procedures.h"
#include "game/frame/ui_extension.h"
#include "game/frame/ui_func.h"
#include "game/progress/cost_type.h"
#include "game/progress/global.h"
#include "game/progress/locking_data.h"
#include "game/progress/offline_module.h"
#include "game/progress/progress_tables.h"
#include "game/ui/main_form_links.h"

namespace game {

namespace {

// A missing path gives null, which leaves the handle empty, and Show then skips it. A row prefab
// without one of these children therefore still works.
engine::GameObject* ChildObject(engine::Transform& parent, const char* path) {
  engine::Transform* t = parent.Find(path);
  return t ? &t->gameObject() : nullptr;
}

void Show(const engine::Handle<engine::GameObject>& o, bool shown) {
  if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}

void ShowButton(const engine::Handle<GMButton>& b, bool shown) {
  if (GMButton* button = b.Get()) button->gameObject().SetActive(shown);
}

// Old listeners must go first because views are reused: a view that showed scene 1 and now shows
// scene 3 would otherwise act for both on one click.
void Rebind(const engine::Handle<GMButton>& b, std::function<void()> action) {
  if (GMButton* button = b.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
  }
}

// Without a running game this is 0, which DoublePlacement maps to OfflineAwardTwo like every id
// other than 1.
int RunningSceneId() {
  Game* game = CurrentGame();
  return game ? game->SceneId() : 0;
}

}  // namespace

MapItem::MapItem(engine::Transform& view) {
  Name = UIExtension::GetComponent<engine::Text>(view, "left_top/name");
  Progress = UIExtension::GetComponent<engine::Image>(view, "left_top/image_pro");
  ProgressText = UIExtension::GetComponent<engine::Text>(view, "left_top/text_pro");
  Current = ChildObject(view, "right_top/btn_cur");
  Go = UIExtension::GetComponent<GMButton>(view, "right_top/btn_go");
  Lock = ChildObject(view, "right_top/btn_lock");
  LockCaption = UIExtension::GetComponent<engine::Text>(view, "right_top/btn_lock/name");
  Reward = UIExtension::GetComponent<GMButton>(view, "center_bottom/btn_reward");
  Video = UIExtension::GetComponent<GMButton>(view, "center_bottom/btn_video");
  Unreward = ChildObject(view, "center_bottom/btn_unreward");
  Unvideo = ChildObject(view, "center_bottom/btn_unvideo");
  MoneyText = UIExtension::GetComponent<engine::Text>(view, "center_bottom/text_money");
}

// LockStatus picks exactly one of the three corner objects. BtnStatus picks the lit or the grey
// pair below, but a locked row hides both pairs: LockStatus 0 with BtnStatus 1 shows the lock
// alone.
void MapItem::RefreshStatus() {
  ShowButton(Go, LockStatus == 1);
  Show(Current, LockStatus == 2);
  Show(Lock, LockStatus == 0);
  const bool open = LockStatus != 0;
  ShowButton(Reward, open && BtnStatus == 1);
  ShowButton(Video, open && BtnStatus == 1);
  Show(Unreward, open && BtnStatus == 0);
  Show(Unvideo, open && BtnStatus == 0);
}

ADType MapForm::DoublePlacement(int currentSceneId) {
  return currentSceneId == 1 ? ADType::OfflineAwardOne : ADType::OfflineAwardTwo;
}

std::string MapForm::ProgressPercent(float ratio) {
  // Hundredths, rounded to the nearest with ties to the even one (0.125 shows 12).
  const double hundredths = std::nearbyint(static_cast<double>(ratio) * 100.0);
  // The value is already whole, so the cast cuts nothing off, and fabs drops a minus sign. One
  // unlock of three gives 33.33, rounded to "33"; the text carries no percent sign.
  return std::to_string(static_cast<long long>(std::fabs(hundredths)));
}

// Copies the rows in table order, and gives none while the table is not loaded. OnOpen counts this
// list and ProvideData indexes it, so both must keep using the same order.
std::vector<TBStageBase> MapForm::Stages() const {
  std::vector<TBStageBase> rows;
  if (Tables().stage)
    for (const TBStageBase& row : Tables().stage->GetAllRows()) rows.push_back(row);
  return rows;
}

void MapForm::OnInit(const fw::UserData& userData) {
  UGuiForm::OnInit(userData);
  Rebind(CloseBtn, [this] { Close(); });
  // The list is found by its path in the form, so moving or renaming that child in the content
  // breaks the link.
  if (engine::Transform* list = transform().Find("content/LoopSv")) _list = list->gameObject().GetComponent<kit::ScrollList>();
  if (kit::ScrollList* list = _list.Get()) {
    list->rowSource = this;
    list->dataSource = this;
  } else {
    LOG_ERROR("map: the form has no scrolling list at \"content/LoopSv\"");
  }
}

void MapForm::OnOpen(const fw::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // Each opening gets a token of its own. A video asked for in an earlier opening holds a weak
  // pointer to the old one, which stays expired even after the map is opened again.
  _openToken = std::make_shared<bool>(true);
  Show(ItemGO, false);
  if (kit::ScrollList* list = _list.Get()) {
    // The count has to be set before the refill, which lays out rows from it.
    list->totalCount = static_cast<int>(Stages().size());
    list->RefillCells(0);
  }
}

void MapForm::OnClose(bool isShutdown, const fw::UserData& userData) {
  _openToken.reset();
  UGuiForm::OnClose(isShutdown, userData);
}

// The index is not needed, since any view can serve any row once ProvideData has filled it. Idle
// views whose object has been destroyed are dropped on the way, and a new copy is made only when
// none is left.
engine::GameObject* MapForm::GetObject(int) {
  while (!_idle.empty()) {
    engine::Handle<engine::GameObject> view = _idle.back();
    _idle.pop_back();
    if (engine::GameObject* go = view.Get()) {
      go->SetActive(true);
      return go;
    }
  }
  if (!ItemGO) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*ItemGO, &transform());
  // OnOpen switches the template off and a copy starts in the same state, so it must be switched
  // on here.
  copy->SetActive(true);
  return copy;
}

void MapForm::ReturnObject(engine::Transform* view) {
  if (!view) return;
  view->gameObject().SetActive(false);
  // Moves the view out of the list's content and under the form, where it waits hidden for the
  // next GetObject.
  view->SetParent(&transform(), false);
  _idle.push_back(&view->gameObject());
}

MapItem* MapForm::ItemOf(engine::Transform* view) {
  if (!view) return nullptr;
  // The lookup inserts an empty entry for a new view, filled on the next line. The child searches
  // in MapItem's constructor thus run once per view, not on every refresh.
  std::shared_ptr<MapItem>& item = Trans2ItemDic[view];
  if (!item) item = std::make_shared<MapItem>(*view);
  return item.get();
}

void MapForm::ProvideData(engine::Transform* view, int index) {
  MapItem* item = ItemOf(view);
  const std::vector<TBStageBase> stages = Stages();
  if (!item || index < 0 || index >= static_cast<int>(stages.size())) return;
  item->Base = stages[index];
  const int sceneId = item->Base.Id;
  // The actions capture the scene id by value and not the item, whose Base changes when the view
  // moves on to another row.
  Rebind(item->Go, [this, sceneId] { OnGo(sceneId); });
  Rebind(item->Reward, [this, sceneId] { OnCollect(sceneId); });
  Rebind(item->Video, [this, sceneId] { OnDouble(sceneId); });

  const std::vector<int>& scenes = Global::Instance().GetUnlockSceneList();
  const bool unlocked = std::find(scenes.begin(), scenes.end(), sceneId) != scenes.end();
  const int all = LockingData::GetAllUnlockCount(sceneId);
  Game* game = CurrentGame();
  int done = 0;
  if (game && game->CurrentLockingData) done = game->CurrentLockingData->GetUnlockCount(sceneId);
  // A scene with nothing to unlock shows 0 instead of dividing by zero. With 3 of 8 done the ratio
  // is 0.375, so the bar fills to 0.375 and the text reads "38".
  const float ratio = all == 0 ? 0.0f : static_cast<float>(done) / static_cast<float>(all);
  const float award = OfflineModule::Instance().GetSceneOfflineAward(sceneId);

  if (item->Name) item->Name->text = LanguageTool::GetLang(item->Base.Words);
  if (item->ProgressText) item->ProgressText->text = ProgressPercent(ratio);
  if (item->Progress) item->Progress->fillAmount = ratio;
  if (item->MoneyText) item->MoneyText->text = UIFunc::ShiftNumK(static_cast<int>(award));
  // The running scene is tested first, so it gets 2 even if it is absent from the unlocked list.
  item->LockStatus = sceneId == RunningSceneId() ? 2 : unlocked ? 1 : 0;
  item->BtnStatus = award != 0 ? 1 : 0;
  if (index >= 1 && item->LockCaption) item->LockCaption->text = LanguageTool::GetLang(kLockedCaption);
  item->RefreshStatus();
}

void MapForm::RefreshRows() {
  if (kit::ScrollList* list = _list.Get()) list->RefreshCells();
}

void MapForm::OnGo(int sceneId) {
  if (sceneId == RunningSceneId()) return;
  if (Game* game = CurrentGame()) game->SwitchScene(sceneId, true);
  Close();
}

void MapForm::OnCollect(int sceneId) {
  const int amount = OfflineModule::Instance().ReceiveAward(sceneId);
  // The event carries the amount that ReceiveAward returned. The refresh comes last so that
  // ProvideData reads the award as it stands after collecting.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::GotTax, this, amount, CostType::CT_OFFAward);
  RefreshRows();
}

void MapForm::OnDouble(int sceneId) {
  std::weak_ptr<bool> open = _openToken;
  const int current = RunningSceneId();
  // The answer collects the scene that was clicked, whatever the row shows by then.
  RequestRewardedVideo(std::to_string(current), DoublePlacement(current), [this, open, sceneId](const std::string& result) {
    if (result == "AdFail") return UIFunc::ShowTip(LanguageTool::GetLang(kTipVideoFailed));
    // Any other answer ends quietly, with no tip and the earnings left waiting.
    if (result != "AdSuccess") return;
    const int amount = OfflineModule::Instance().ReceiveAward(sceneId);
    // Compares with half the maximum before doubling, as the product could overflow: 1073741823
    // becomes 2147483646, while 1073741824 is held at 2147483647.
    const int doubled = amount > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max() : 2 * amount;
    EventExtension::Fire(GameEntry::Event(), CustomEventType::GotTax, nullptr, doubled, CostType::CT_OFFAward);
    // The earnings are paid even if the map has closed meanwhile. Only this refresh touches the
    // form, so it must stay behind the token test.
    if (!open.expired()) RefreshRows();
  });
}

}  // namespace game
