#pragma once
// Loading JSON records kept in the settings store. A record that cannot be read is kept: its text
// is copied to a backup key before the caller starts a fresh record over it.
//
// Backup key rule: key + ".bak"; if that already holds a different text, key + ".bak2", ".bak3"
// and so on, so an earlier backup is never overwritten. The same text is backed up only once.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json.h"
#include "engine/store/settings_store.h"

namespace engine::json {

// The key the bad text of `key` goes to (see the rule above).
std::string BackupKeyFor(const SettingsStore& store, std::string_view key, std::string_view text);

// Copies `text` to the backup key of `key`, saves the store (a mark inside a SaveBatch), logs,
// and returns the backup key.
std::string BackUpBadRecord(SettingsStore& store, std::string_view key, std::string_view text);

// The parsed record under `key`; nullopt when absent, empty, or malformed (then backed up first).
// A key holding a non-text value is logged and gives nullopt. Callers that reject a record of the
// wrong shape after parsing call BackUpBadRecord themselves.
std::optional<Json> LoadStoredRecord(SettingsStore& store, std::string_view key);

}  // namespace engine::json
