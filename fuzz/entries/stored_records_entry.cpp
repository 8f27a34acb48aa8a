#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/store/settings_store.h"
#include "fuzz/fuzz_entries.h"
#include "game/activities/wine_bucket.h"
#include "game/buildings/cash_register_pile.h"
#include "game/characters/cloth_local_data.h"
#include "game/progress/building_module.h"
#include "game/progress/handbook_record.h"
#include "game/progress/locking_data.h"
#include "game/progress/npc_module.h"
#include "game/progress/offline_module.h"
#include "game/world/trriger_data.h"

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

// The register keeps its counter as a number; what it wakes to and takes must stay in bounds.
void ReadCounter(std::string_view text) {
  std::int64_t counter = 0;
  std::int32_t parValue = 0;
  if (text.empty()) return;
  std::memcpy(&counter, text.data(), std::min(text.size(), sizeof counter));
  if (text.size() > sizeof counter)
    std::memcpy(&parValue, text.data() + sizeof counter, std::min(text.size() - sizeof counter, sizeof parValue));
  cash_pile::Wake(counter);
  cash_pile::TakeStep(counter, parValue);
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
  switch (data[0] % 11) {
    case 0: ReadJsonRecord<LockingData>(text); break;
    case 1: ReadJsonRecord<NpcData>(text); break;
    case 2: ReadJsonRecord<BuildingData>(text); break;
    case 3: ReadJsonRecord<OfflineData>(text); break;
    case 4: ClothLocalData::FromText(std::string(text)).ToText(); break;
    case 5: ReadHandbook(text); break;
    case 6: ReadIdContainer<std::map<int, std::vector<int>>>(text); break;
    case 7: ReadIdContainer<std::vector<int>>(text); break;
    case 8: ReadCounter(text); break;
    case 10: WineNeedsFromJson(std::string(text), nullptr); break;
    default:
      if (auto pad = TrrigerDataFromJson(text, "fuzz")) TrrigerDataToJson(*pad);
      break;
  }
}

}  // namespace game::fuzz
