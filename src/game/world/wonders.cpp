/*
 * Takes a street's wonder from unowned to owned and keeps its objects in step. Start reads the
 * stored ownership and shows either the pay pad, or the panel pad with the monument. The staged
 * unlock and the quiet one both go through RecordOwned, which stores the ownership and applies the
 * bonuses, and then ShowOwned, which swaps the pads. The bonuses are added to the shared
 * RevenuePlusModule, so each instance remembers whether it has added its own.
 */
#include "game/world/wonders.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "framework/core/framework.h"
#include "framework/data_table/data_table_service.h"
#include "framework/ui/form_service.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/layer_tools.h"
#include "game/frame/procedures.h"
#include "game/frame/sound_volume_module.h"
#include "game/frame/timer_manager.h"
#include "game/frame/ui_func.h"
#include "game/progress/global.h"
#include "game/progress/revenue_plus_module.h"
#include "game/world/trigger_area.h"

namespace game {

namespace {

// A missing child gives null; the handles then stay empty and Show skips them.
engine::GameObject* ChildOf(engine::GameObject& parent, const char* name) {
  engine::Transform* t = parent.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

void Show(const engine::Handle<engine::GameObject>& o, bool shown) {
  if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}

constexpr const char* kPanelForm = "WondersPanel";

}  // namespace

const TBWonder* WonderRowOf(int playId) {
  auto* tables = fw::Framework::Get<fw::DataTableService>();
  const auto* plays = tables ? tables->GetDataTable<TBSpecialPlay>() : nullptr;
  const auto* wonders = tables ? tables->GetDataTable<TBWonder>() : nullptr;
  const TBSpecialPlay* play = plays ? plays->GetRow(playId) : nullptr;
  const TBWonder* row = play && wonders ? wonders->GetRow(play->SpecialPlay) : nullptr;
  // A missing service, table or row all end at this one check. The message carries the SpecialPlay
  // number if the play row was found.
  if (!row)
    LOG_ERROR("wonders: special play {} names no Wonder row ({}); the wonder has no price or bonus", playId,
              play ? std::to_string(play->SpecialPlay) : "no SpecialPlay row");
  return row;
}

// The order is fixed: food, offline, building. Positive food and building scales with a zero
// offline scale give {97, 99}.
std::vector<int> Wonders::BonusLines(const TBWonder& row) {
  std::vector<int> lines;
  if (row.BuffScale1 > 0) lines.push_back(kFoodLine);
  if (row.BuffScale2 > 0) lines.push_back(kOfflineLine);
  if (row.BuffScale3 > 0) lines.push_back(kBuildingLine);
  return lines;
}

// Fires an event instead of opening the form itself. Without a UI service the open check is
// skipped and the event still goes out.
void Wonders::AskForPanel() {
  fw::FormService* ui = GameEntry::UI();
  if (ui && ui->HasUIForm(AssetUtility::GetUIFormAsset(kPanelForm))) return;
  EventExtension::Fire(GameEntry::Event(), CustomEventType::ShowWonderPanel, nullptr);
}

// The running game knows its scene best; the stored current scene is used only when no game runs.
int Wonders::SceneIdOfWonder() const {
  Game* game = CurrentGame();
  return game ? game->SceneId() : Global::Instance().CurrentSceneId();
}

void Wonders::Start() {
  _started = true;
  _triggerPoint = ChildOf(gameObject(), "OpenUiFromTrriger");
  _unlockPoint = ChildOf(gameObject(), "WonderUnlockPoint");
  _monument = ChildOf(gameObject(), "Wonder");
  if (engine::GameObject* monument = _monument.Get()) {
    _wonderAnimator = monument->GetComponentInChildren<engine::Animator>(true);
    // Hidden until ownership is known; the owned branch below or ShowOwned turns it on.
    monument->SetActive(false);
  }
  if (engine::GameObject* pad = _triggerPoint.Get())
    if (auto* trigger = pad->GetComponentInChildren<OpenUiFormTrigger>(true)) trigger->Init(kPadName, &AskForPanel);
  Unlock = Global::Instance().HasWonder(SceneIdOfWonder(), WonderID);
  Show(_triggerPoint, Unlock);
  Show(_unlockPoint, !Unlock);
  if (Unlock) {
    Show(_monument, true);
    ApplyBonuses();
  }
}

void Wonders::ApplyBonuses() {
  // The multipliers were reset at this street's entry; each entry adds the bonuses once.
  if (_bonusApplied) return;
  const TBWonder* row = WonderRowOf(WonderID);
  if (!row) return;
  // Set only once the row is found, so a call that met no row leaves a later one free to try
  // again.
  _bonusApplied = true;
  RevenuePlusModule& revenue = RevenuePlusModule::Instance();
  revenue.RefreshFoodAdditive(row->BuffScale1);
  revenue.RefreshOutlineAdditive(row->BuffScale2);
  revenue.RefreshBuildAdditive(row->BuffScale3);
  LOG_INFO("wonders: scene {} owns wonder {}; revenue multipliers food {}, offline {}, building {}", SceneIdOfWonder(),
           WonderID, revenue.FoodAdditive, revenue.OfflineAdditive, revenue.BuildingAdditive);
}

// UnlockWonder calls this again after a pad that was already paid off; _bonusApplied then keeps
// the multipliers from growing twice.
void Wonders::RecordOwned() {
  Global::Instance().AddWonders(SceneIdOfWonder(), WonderID);
  ApplyBonuses();
}

void Wonders::ShowOwned() {
  Show(_triggerPoint, true);
  Show(_unlockPoint, false);
  Show(_monument, true);
}

void Wonders::CompleteQuietly() {
  RecordOwned();
  ShowOwned();
}

void Wonders::UnlockWonder() {
  // Ownership does not wait for the camera: a pad paid off is owned even if this never runs.
  RecordOwned();
  // Comes before the animation because Start left the monument inactive.
  ShowOwned();
  if (engine::Animator* animator = _wonderAnimator.Get()) animator->Play("Wonder", -1, 0.0f);
  SoundVolumeModule::Instance().PlaySound(kUnlockSound, "Scene", false, 0);
  const TBWonder* row = WonderRowOf(WonderID);
  if (!row) return;
  const std::vector<int> lines = BonusLines(*row);
  // The timer outlives this call, so it holds a handle that empties when the wonder is destroyed,
  // and its own copy of the ids. The texts are looked up when it fires, in the language set by
  // then.
  engine::Handle<Wonders> self(this);
  TimerManager::Instance().AddTimer(0, 1, kTipDelay, [self, lines] {
    // The street was left meanwhile: its wonder announces nothing.
    if (!self) return;
    std::vector<std::string> texts;
    for (int id : lines) texts.push_back(LanguageTool::GetLang(id));
    UIFunc::ShowSpecialTip(texts);
  });
}

void WonderTrriger::OnTriggerEnter(engine::Collider& other) {
  // Touches before Start are ignored, and a destroyed collider is ruled out before its object is
  // asked for a layer.
  if (!_isInit || other.IsDestroyed() || other.gameObject().layer() != LayerTools::Player()) return;
  Wonders::AskForPanel();
}

}  // namespace game
