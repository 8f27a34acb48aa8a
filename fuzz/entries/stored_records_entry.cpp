#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/store/settings_store.h"
#include "game/frame/whole_number.h"
#include "fuzz/fuzz_entries.h"
#include "game/activities/fireworks.h"
#include "game/activities/grasshopper_wave_manager.h"
#include "game/activities/stage_play.h"
#include "game/activities/wine_bucket.h"
#include "game/buildings/cash_register_pile.h"
#include "game/characters/cloth_local_data.h"
#include "game/progress/building_module.h"
#include "game/progress/handbook_record.h"
#include "game/progress/locking_data.h"
#include "game/progress/npc_module.h"
#include "game/progress/global.h"
#include "game/progress/offline_module.h"
#include "game/world/trriger_data.h"
#include "game/world/wonder_unlock_point.h"

namespace game::fuzz {
namespace {

// A record read back must write out again: the next save stores what was read.
template <class Record>
void ReadJsonRecord(std::string_view text) {
  std::optional<engine::json::Json> parsed = engine::json::Parse(text, "fuzz");
  if (!parsed) return;
  if (std::optional<Record> record = Record::FromJson(*parsed)) engine::json::Dump(record->ToJson());
}

// Shelves and baskets are plain id containers read the kitchens' and the pier's way.
template <class T>
void ReadIdContainer(std::string_view text) {
  std::optional<engine::json::Json> parsed = engine::json::Parse(text, "fuzz");
  if (!parsed) return;
  T out;
  if (engine::json::FromJson(*parsed, out)) engine::json::Dump(engine::json::ToJson(out));
}

// Typed stored values (ints, floats) are raw bytes here, read one after the other; a value the
// input is too short for reads 0.
class StoredValues {
 public:
  explicit StoredValues(std::string_view text) : text_(text) {}
  template <class T>
  T Next() {
    T v{};
    const std::size_t n = std::min(text_.size(), sizeof v);
    if (n > 0) std::memcpy(&v, text_.data(), n);  // an empty view may have no data at all
    text_.remove_prefix(n);
    return v;
  }
  std::string Rest() const { return std::string(text_); }

 private:
  std::string_view text_;
};

// The register keeps its counter as a number; what it wakes to and takes must stay in bounds.
void ReadCounter(std::string_view text) {
  if (text.empty()) return;
  StoredValues in(text);
  const auto counter = in.Next<std::int64_t>();
  const auto parValue = in.Next<std::int32_t>();
  cash_pile::Wake(counter);
  cash_pile::TakeStep(counter, parValue);
}

// The stage's pile count, then its bundle value's constant text; it wakes, takes and grows.
void ReadStagePile(std::string_view text) {
  StoredValues in(text);
  const auto stored = in.Next<std::int32_t>();
  const int parValue = ParValueOf(in.Rest());
  const StoredStagePile pile = ReadStoredStagePile(stored, parValue);
  cash_pile::TakeStep(pile.totalNum, parValue);
  cash_pile::ClampToInt(cash_pile::SaturatingAdd(pile.totalNum, parValue));
}

// The wave's kept count and warning, beside the row's warning and the scene's landing points.
void ReadGrasshopperKeys(std::string_view text) {
  StoredValues in(text);
  const auto count = in.Next<std::int32_t>();
  const auto warning = in.Next<float>();
  const auto rowWarning = in.Next<std::int32_t>();
  const auto points = in.Next<std::uint8_t>();
  GrasshopperWaveManager::WarningWholeSeconds(GrasshopperWaveManager::RestoredWarning(warning, rowWarning));
  GrasshopperWaveManager::WaveSizeToLand(count, points);
}

// The owned wonders read back through the profile, then written out again.
void ReadWonders(std::string_view text) {
  engine::StoreOpenResult opened = engine::SettingsStore::Open(":memory:");
  if (!opened) return;
  opened.store->SetString(Global::kWondersKey, text);
  engine::json::Dump(engine::json::ToJson(Global::ReadStoredWonders(*opened.store)));
}

// The wonder pad's amount paid, beside the row's price.
void ReadWonderPaid(std::string_view text) {
  StoredValues in(text);
  const auto stored = in.Next<std::int32_t>();
  const int need = SaturatingInt(in.Next<float>());
  WonderUnlockPoint::RestoredPaid(stored, need);
  WonderUnlockPoint::CostOnce(need);
}

// The fireworks buff's time and bonus, beside the buff's length.
void ReadFireworksBuff(std::string_view text) {
  StoredValues in(text);
  const auto time = in.Next<std::int32_t>();
  const auto bonus = in.Next<float>();
  const auto buffTime = in.Next<std::int32_t>();
  Fireworks::BonusGold(Fireworks::ReadStoredBuff(time, bonus, buffTime).bonus);
}

void ReadHandbook(std::string_view text) {
  engine::StoreOpenResult opened = engine::SettingsStore::Open(":memory:");
  if (!opened) return;
  opened.store->SetString(HandbookRecord::kStoreKey, text);
  HandbookRecord::Load(*opened.store).ToText();
}

}  // namespace

void FuzzStoredRecords(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view text = TextAfterSelector(data, size);
  switch (data[0] % 16) {
    case 0: ReadJsonRecord<LockingData>(text); break;
    case 1: ReadJsonRecord<NpcData>(text); break;
    case 2: ReadJsonRecord<BuildingData>(text); break;
    case 3: ReadJsonRecord<OfflineData>(text); break;
    case 4: ClothLocalData::FromText(std::string(text)).ToText(); break;
    case 5: ReadHandbook(text); break;
    case 6: ReadIdContainer<std::map<int, std::vector<int>>>(text); break;
    case 7: ReadIdContainer<std::vector<int>>(text); break;
    case 8: ReadCounter(text); break;
    case 9:
      if (auto pad = TrrigerDataFromJson(text, "fuzz")) TrrigerDataToJson(*pad);
      break;
    case 10: WineNeedsFromJson(std::string(text), nullptr); break;
    case 11: ReadStagePile(text); break;
    case 12: ReadGrasshopperKeys(text); break;
    case 13: ReadWonders(text); break;
    case 14: ReadWonderPaid(text); break;
    default: ReadFireworksBuff(text); break;
  }
}

}  // namespace game::fuzz
