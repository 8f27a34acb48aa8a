/*
 * Keeps handbook marks as a list of id and flag pairs, and converts them to and from one JSON
 * object in the settings store. Reads and changes share one linear search, which keeps each id in
 * the list once. Loading tolerates damage: good members are kept, and a text with bad ones is
 * backed up.
 */
#include "game/progress/handbook_record.h"

#include <algorithm>

#include "engine/json/json.h"
#include "engine/json/stored_record.h"
#include "engine/log.h"
#include "engine/store/settings_store.h"

namespace game {

// The pointer leads into the vector, so use it before the next Set, which may append and move the
// pairs.
const std::pair<int, bool>* HandbookRecord::Find(int id) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e.first == id; });
  return it == entries_.end() ? nullptr : &*it;
}

std::optional<bool> HandbookRecord::ValueOf(int id) const {
  const auto* e = Find(id);
  return e ? std::optional<bool>(e->second) : std::nullopt;
}

void HandbookRecord::Set(int id, bool isNew) {
  // The cast is sound because Set is not const. A known id changes in place and keeps its
  // position.
  if (auto* e = const_cast<std::pair<int, bool>*>(Find(id))) e->second = isNew;
  else entries_.emplace_back(id, isNew);
}

bool HandbookRecord::AnyNew() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e.second; });
}

std::string HandbookRecord::ToText() const {
  if (entries_.empty()) return "";
  engine::json::Json j = engine::json::Json::object();
  for (const auto& [id, isNew] : entries_) j[engine::json::IntKey(id)] = isNew;
  return engine::json::Dump(j);
}

HandbookRecord HandbookRecord::Load(engine::SettingsStore& store) {
  HandbookRecord record;
  std::optional<engine::json::Json> parsed = engine::json::LoadStoredRecord(store, kStoreKey);
  if (!parsed) return record;  // absent, empty, or unreadable (already backed up)
  if (!parsed->is_object()) {
    LOG_ERROR("handbook: stored record \"{}\" is not an object; starting with no entry", kStoreKey);
    engine::json::BackUpBadRecord(store, kStoreKey, store.GetString(kStoreKey, ""));
    return record;
  }
  bool skipped = false;
  for (const auto& [name, value] : parsed->items()) {
    std::optional<int> id = engine::json::ParseIntKey(name);
    if (!id || !value.is_boolean()) {
      LOG_ERROR("handbook: stored entry \"{}\" is not an entry id with a bool; skipped", name);
      skipped = true;
      continue;
    }
    // Going through Set means that two names giving the same id end as one entry with the later
    // value.
    record.Set(*id, value.get<bool>());
  }
  // One backup after the loop holds the whole text, however many members were skipped.
  if (skipped) engine::json::BackUpBadRecord(store, kStoreKey, store.GetString(kStoreKey, ""));
  return record;
}

}  // namespace game
