/*
 * Turns unlocks, taken items and seen looks into handbook entries, records them, and shows their
 * cards one at a time. Init loads the record first and then builds the entries from the archives
 * table; earn calls before that are ignored. An earn call marks the entry, queues its card if the
 * row asks for one, and stores new ids. Cards from items and looks start at once when the queue
 * was empty, while those from a bought unlock wait for DalayShow's timer. Each closed queue card
 * brings up the next through GetShowIllustratedHandbook.
 */
#include "game/progress/illustrated_handbook_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "framework/data_table/data_table_service.h"
#include "framework/ui/form_service.h"
#include "game/bridge/ad_manager.h"
#include "game/data/stage_readers.h"
#include "game/data/text_readers.h"
#include "game/frame/asset_utility.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_context.h"
#include "game/frame/game_entry.h"
#include "game/frame/procedures.h"
#include "game/frame/timer_manager.h"
#include "game/frame/ui_group_names.h"
#include "game/progress/global.h"

namespace game {

namespace {

std::unique_ptr<IllustratedHandbookManager>& Slot() { return GameContext::Current<std::unique_ptr<IllustratedHandbookManager>>(); }

// Null means either that there is no form service or that the card is not open.
fw::UIForm* OpenCardForm() {
  fw::FormService* ui = GameEntry::UI();
  return ui ? ui->GetUIForm(AssetUtility::GetUIFormAsset(IllustratedHandbookManager::kCardForm)) : nullptr;
}

HandbookLinks RunningGameLinks() {
  HandbookLinks l;
  l.isCardOpen = [] { return OpenCardForm() != nullptr; };
  l.closeCard = [] {
    if (fw::UIForm* form = OpenCardForm()) GameEntry::UI()->CloseUIForm(form);
  };
  l.openCard = [](const TBarchives* row) {
    fw::FormService* ui = GameEntry::UI();
    if (!ui) {
      LOG_ERROR("handbook: no form service for the entry card");
      return;
    }
    ui->OpenUIForm(AssetUtility::GetUIFormAsset(IllustratedHandbookManager::kCardForm), UIGroupNames::DefaultGroup,
                   row ? fw::UserData(*row) : fw::UserData());
  };
  l.sendUnlockArchives = [](int gold, int scene, int id, int seconds) {
    if (AdManager* ad = AdManager::Instance()) ad->SendUnlockArchives(gold, scene, id, seconds);
  };
  l.sceneId = [] {
    Game* game = CurrentGame();
    return game ? game->SceneId() : Global::Instance().CurrentSceneId();
  };
  l.sceneSeconds = [] {
    Game* game = CurrentGame();
    // The cast drops the fraction, so 12.9 is reported as 12; with no running game the time is 0.
    return game ? static_cast<int>(game->SceneTime) : 0;
  };
  return l;
}

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

IllustratedHandbookManager::IllustratedHandbookManager() : links_(RunningGameLinks()) {}

IllustratedHandbookManager& IllustratedHandbookManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<IllustratedHandbookManager>();
  return *slot;
}

// Lets a late timer callback ask for the manager without creating one, as Instance would.
bool IllustratedHandbookManager::HasInstance() { return Slot() != nullptr; }

void IllustratedHandbookManager::ResetForTests() { Slot().reset(); }

void IllustratedHandbookManager::UseTables(const fw::DataTableService& tables) { tables_ = &tables; }

const TBarchives* IllustratedHandbookManager::ArchivesRow(int id) const {
  const auto* table = tables_ ? tables_->GetDataTable<TBarchives>() : nullptr;
  return table ? table->GetRow(id) : nullptr;
}

// UseTables must come first, or the delay falls back to 0 and no entry is built. Restore must run
// before BuildEntries, which copies the earned state out of the record.
void IllustratedHandbookManager::Init() {
  const auto* consts = tables_ ? tables_->GetDataTable<TBConst>() : nullptr;
  std::optional<int32_t> delay = consts ? ConstInt(*consts, kDelayConst) : std::nullopt;
  if (!delay) LOG_ERROR("handbook: constant {} (card delay) is missing or not a number; cards wait 0 s", kDelayConst);
  _dalayTime = static_cast<float>(delay.value_or(0));
  Restore();
  BuildEntries();
  _isInit = true;
}

void IllustratedHandbookManager::Restore() {
  Global& profile = Global::Instance();
  _isUnlockIllustratedHandbook = profile.GetBoolCache(kUnlockKey, false);
  _unlockedIllustratedHandbook = profile.Store() ? HandbookRecord::Load(*profile.Store()) : HandbookRecord{};
  // Runs after the load because it adds only ids the loaded record does not hold.
  if (profile.IsOldPlayer()) Migrate();
}

void IllustratedHandbookManager::BuildEntries() {
  _needShow.clear();
  _getDataFromType.clear();
  // Both groupings hold plain pointers into entries_, so they are emptied before their owner. This
  // lets Init run again without old entries staying listed.
  _IllustratedHandbookData.clear();
  entries_.clear();
  _getItemID.clear();
  _characterID.clear();
  const auto* table = tables_ ? tables_->GetDataTable<TBarchives>() : nullptr;
  if (!table) {
    LOG_ERROR("handbook: the archives table is not loaded; the handbook has no entry");
    return;
  }
  for (const TBarchives& row : table->GetAllRows()) {
    auto entry = std::make_unique<IllustratedHandbookData>();
    entry->ID = row.Id;
    entry->Row = row;
    const auto way = static_cast<IllustratedHandbookUnlockType>(row.Trigger);
    // Being in the record at all means earned; the stored bool only says whether the entry is
    // still new. The item ids go back into the seen lists so that a repeat after a restart does
    // not earn the entry again.
    if (std::optional<bool> stored = _unlockedIllustratedHandbook.ValueOf(row.Id)) {
      entry->IsUnlock = true;
      entry->IsShow = *stored;
      if (way == IllustratedHandbookUnlockType::UnlockImage) _characterID.push_back(row.ItemId);
      else if (way == IllustratedHandbookUnlockType::Get) _getItemID.push_back(row.ItemId);
    }
    _getDataFromType[static_cast<IllustratedHandbookType>(row.ItemType)].push_back(entry.get());
    _IllustratedHandbookData[way].push_back(entry.get());
    // Moving the unique_ptr does not move the entry, so the pointers just listed stay valid.
    entries_.push_back(std::move(entry));
  }
}

void IllustratedHandbookManager::UnlockIllustratedHandbookByUnlockType(IllustratedHandbookUnlockType type, int id) {
  // A type that no archives row uses has no group, so it ends here and the lookups below do not
  // create an empty one.
  if (!_isInit || !_IllustratedHandbookData.count(type)) return;
  switch (type) {
    case IllustratedHandbookUnlockType::UnlockPoint: EarnUnlockPoint(id); break;
    case IllustratedHandbookUnlockType::Get: EarnOnce(type, _getItemID, id); break;
    case IllustratedHandbookUnlockType::UnlockImage: EarnOnce(type, _characterID, id); break;
  }
}

void IllustratedHandbookManager::EarnUnlockPoint(int unlockId) {
  const auto* unlocks = tables_ ? tables_->GetDataTable<TBUnlockBase>() : nullptr;
  const TBUnlockBase* row = unlocks ? unlocks->GetRow(unlockId) : nullptr;
  if (!row) {
    LOG_ERROR("handbook: no unlock row {}; no entry earned", unlockId);
    return;
  }
  if (row->Archives.empty()) return;
  std::vector<Note> notes;
  for (int entryId : ArchiveIds(*row)) {
    auto& list = _IllustratedHandbookData[IllustratedHandbookUnlockType::UnlockPoint];
    auto it = std::find_if(list.begin(), list.end(), [entryId](auto* e) { return e->ID == entryId; });
    if (it == list.end()) continue;  // an entry earned another way, or none
    // For a row listing 4, 4, 9 the notes become 4, 9, so card 4 is not queued twice.
    if (std::any_of(notes.begin(), notes.end(), [entryId](const Note& n) { return n.id == entryId; })) {
      LOG_ERROR("handbook: unlock row {} lists entry {} twice; the repeat is ignored", unlockId, entryId);
      continue;
    }
    (*it)->IsUnlock = true;
    const bool popsUp = (*it)->Row.Windows == 1;
    notes.push_back({entryId, popsUp});
    // Opens the window in which RefreshShowTime accepts camera waits; DalayShow closes it.
    if (popsUp) _isUnlock = true;
  }
  AddNotes(notes, false);
}

void IllustratedHandbookManager::EarnOnce(IllustratedHandbookUnlockType type, std::vector<int>& seen, int id) {
  if (Contains(seen, id)) return;
  // Marked as seen before the search, so an item without an entry is searched for only once.
  seen.push_back(id);
  auto& list = _IllustratedHandbookData[type];
  // Matches the row's item id, not the entry id that EarnUnlockPoint compares; the first matching
  // entry is taken.
  auto it = std::find_if(list.begin(), list.end(), [id](auto* e) { return e->Row.ItemId == id; });
  if (it == list.end()) return;
  (*it)->IsUnlock = true;
  AddNotes({{(*it)->ID, (*it)->Row.Windows == 1}}, true);
}

void IllustratedHandbookManager::AddNotes(const std::vector<Note>& notes, bool atOnce) {
  // Must be read before the loop below adds cards. If others were already waiting, the new card
  // lines up behind them and nothing is shown here.
  const bool wasEmpty = _needShow.empty();
  for (const Note& n : notes)
    if (n.popsUp) _needShow.push_back(n.id);
  bool recorded = false;
  // Queueing does not depend on this check: an entry already held can show its card again, but it
  // is not reported twice and keeps its stored flag.
  for (const Note& n : notes)
    if (!_unlockedIllustratedHandbook.Holds(n.id)) {
      AddUnlockedIllustratedHandbook(n.id, true);
      recorded = true;
    }
  if (recorded) StoreRecord();
  if (atOnce && wasEmpty) {
    FireSign(true);
    ShowFirst();
  }
}

// Changes the record in memory only. The caller must call StoreRecord afterwards, which lets a
// batch be written once.
void IllustratedHandbookManager::AddUnlockedIllustratedHandbook(int key, bool value) {
  _unlockedIllustratedHandbook.Set(key, value);
  if (links_.sendUnlockArchives)
    links_.sendUnlockArchives(Global::Instance().Cash(), links_.sceneId ? links_.sceneId() : 0, key,
                              links_.sceneSeconds ? links_.sceneSeconds() : 0);
}

void IllustratedHandbookManager::ShowFirst() {
  // DalayShow's timer also ends up here, and the queue may have been emptied by then.
  if (_needShow.empty()) return;
  if (links_.isCardOpen && links_.isCardOpen()) {
    // A queued card on screen is the first one: the rest follow as it closes.
    if (IsFormManager) return;
    // A card opened from the book gives way; its close must not move the queue on.
    replacingCard_ = true;
    // The flag covers just this call, so the close has to report back before closeCard returns.
    if (links_.closeCard) links_.closeCard();
    replacingCard_ = false;
  }
  // Marks the card as coming from the queue; without it, closing the card would not remove its id
  // or show the next.
  IsFormManager = true;
  _showTime = 0;
  const TBarchives* row = ArchivesRow(_needShow.front());
  // The card is still opened with a null row, so closing it can move the queue past this id.
  if (!row) LOG_ERROR("handbook: queued entry {} has no archives row", _needShow.front());
  if (links_.openCard) links_.openCard(row);
}

void IllustratedHandbookManager::GetShowIllustratedHandbook() {
  if (replacingCard_) return;
  const bool fromQueue = IsFormManager;
  IsFormManager = false;
  // Only the queued card that was on screen leaves the queue: a card opened from the book must
  // not drop one that is still waiting for its delay.
  if (!fromQueue || _needShow.empty()) return;
  // An id leaves the queue when its card closes, not when it opens. With 3, 7 queued, closing card
  // 3 leaves 7 and opens it.
  _needShow.erase(_needShow.begin());
  ShowFirst();
}

void IllustratedHandbookManager::DalayShow() {
  if (!_isInit || _needShow.empty()) return;
  FireSign(true);
  // The sum is taken now, so the reset below does not shorten it: a camera wait of 2 and a design
  // delay of 1 give 3.
  TimerManager::Instance().AddDeltaTimer(0, 1, _showTime + _dalayTime, [] {
    if (HasInstance()) Instance().ShowFirst();
  });
  if (_isUnlock) _showTime = 0;
  _isUnlock = false;
}

void IllustratedHandbookManager::RefreshShowTime(float seconds, bool force) {
  if (!_isUnlock) return;
  // Zero stands for no wait asked yet. After a request for 2, a request for 3 is ignored unless
  // forced.
  if (_showTime == 0 || force) _showTime = seconds;
}

void IllustratedHandbookManager::SaveUnlockList(int id) {
  // An id not held yields no value, which differs from true, so viewing cannot add an entry; one
  // already viewed is not stored again.
  if (_unlockedIllustratedHandbook.ValueOf(id) != std::optional<bool>(true)) return;
  _unlockedIllustratedHandbook.Set(id, false);
  StoreRecord();
}

void IllustratedHandbookManager::SetIsUnlockIllustratedHandbook(bool value) {
  _isUnlockIllustratedHandbook = value;
  Global::Instance().SetBoolCache(kUnlockKey, value);
}

void IllustratedHandbookManager::StoreRecord() {
  Global::Instance().SetStringCache(HandbookRecord::kStoreKey, _unlockedIllustratedHandbook.ToText());
}

void IllustratedHandbookManager::FireSign(bool show) {
  EventExtension::Fire(GameEntry::Event(), CustomEventType::IllustratedHandbookSign, this, show);
}

}  // namespace game
