#pragma once
// The handbook: one entry per archives row, on four pages, earned by a bought unlock, by taking
// an item or by seeing a character look. It stores which earned entries are still new and queues
// the entry cards that pop up when an entry is earned; cards after a bought unlock wait for that
// unlock's camera moves plus a design delay.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/data/stage_rows.h"
#include "game/data/text_rows.h"
#include "game/progress/handbook_record.h"

namespace fw {
class DataTableService;
}

namespace game {

// The page of an entry (the row's ItemType).
enum class IllustratedHandbookType : int { Point = 1, Crop = 2, Dishes = 3, Image = 4 };
// How an entry is earned (the row's Trigger).
enum class IllustratedHandbookUnlockType : int { UnlockPoint = 1, Get = 2, UnlockImage = 3 };

struct IllustratedHandbookData {
  int ID = 0;
  TBarchives Row;
  bool IsUnlock = false;
  bool IsShow = true;  // new and not yet viewed
};

using HandbookPages = std::map<IllustratedHandbookType, std::vector<IllustratedHandbookData*>>;

// What the manager calls outside the progress code; each defaults to the running game's service.
struct HandbookLinks {
  std::function<bool()> isCardOpen;
  // Closes the open card at once.
  std::function<void()> closeCard;
  // Opens the card with the entry's row (null: the template's own contents).
  std::function<void(const TBarchives* row)> openCard;
  std::function<void(int totalGold, int sceneId, int archivesId, int gameTime)> sendUnlockArchives;
  // The running game's scene id and whole seconds of scene time.
  std::function<int()> sceneId;
  std::function<int()> sceneSeconds;
};

class IllustratedHandbookManager {
 public:
  static constexpr const char* kUnlockKey = "Player.UnlockIllustratedHandbook";
  static constexpr const char* kCardForm = "IllustratedHandbookTipUI";
  static constexpr const char* kBookForm = "IllustratedHandbookUI";
  static constexpr int kDelayConst = 37;
  static constexpr float kMigrationSignDelay = 5.0f;

  IllustratedHandbookManager();
  static IllustratedHandbookManager& Instance();
  static bool HasInstance();
  static void ResetForTests();

  // The tables Init reads (archives, unlock, Const).
  void UseTables(const fw::DataTableService& tables);
  HandbookLinks& Links() { return links_; }

  // Restores the record (and rebuilds it after an app update), then builds the entries.
  void Init();
  bool IsInit() const { return _isInit; }

  void UnlockIllustratedHandbookByUnlockType(IllustratedHandbookUnlockType type, int id);
  // After a bought unlock: the waiting cards pop up after the camera moves plus the design delay.
  void DalayShow();
  // A camera move of the unlock being handled asks the cards to wait `seconds`; the first asks.
  void RefreshShowTime(float seconds, bool force = false);
  // A card closed: the next queued card shows.
  void GetShowIllustratedHandbook();
  // The player viewed the entry: it is no longer new.
  void SaveUnlockList(int id);
  // Records an earned entry and reports it.
  void AddUnlockedIllustratedHandbook(int key, bool value);

  const HandbookPages& GetDataFromType() const { return _getDataFromType; }
  bool IsUnlockIllustratedHandbook() const { return _isUnlockIllustratedHandbook; }
  // Stored at once.
  void SetIsUnlockIllustratedHandbook(bool value);
  // True while the open card came from the pop-up queue.
  bool IsFormManager = false;

  // For tests and the developer panel.
  const std::vector<int>& Queue() const { return _needShow; }
  const HandbookRecord& Record() const { return _unlockedIllustratedHandbook; }
  float ShowTime() const { return _showTime; }
  float DelayTime() const { return _dalayTime; }

 private:
  struct Note {
    int id;
    bool popsUp;
  };
  void Restore();
  void Migrate();
  void BuildEntries();
  void EarnUnlockPoint(int unlockId);
  void EarnOnce(IllustratedHandbookUnlockType type, std::vector<int>& seen, int id);
  void AddNotes(const std::vector<Note>& notes, bool atOnce);
  void ShowFirst();
  void StoreRecord();
  void FireSign(bool show);
  const TBarchives* ArchivesRow(int id) const;

  std::vector<int> _needShow;
  HandbookPages _getDataFromType;
  std::map<IllustratedHandbookUnlockType, std::vector<IllustratedHandbookData*>> _IllustratedHandbookData;
  std::vector<std::unique_ptr<IllustratedHandbookData>> entries_;  // owns what both groupings list
  HandbookRecord _unlockedIllustratedHandbook;
  const fw::DataTableService* tables_ = nullptr;
  std::vector<int> _getItemID;
  std::vector<int> _characterID;
  float _showTime = 0;
  bool _isUnlock = false;
  bool _isUnlockIllustratedHandbook = false;
  bool _isInit = false;
  bool replacingCard_ = false;  // the manager itself is closing a card to show another
  float _dalayTime = 0;
  HandbookLinks links_;
};

}  // namespace game
