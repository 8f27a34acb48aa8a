/*
 * Loads JSON text from the settings store and, when it cannot be parsed, copies it to a spare key
 * so that the caller may overwrite the original.
 */
#include "engine/json/stored_record.h"

#include "engine/log.h"
#include "engine/text/number_parse.h"

namespace engine::json {

std::string BackupKeyFor(const SettingsStore& store, std::string_view key, std::string_view text) {
  const std::string base = std::string(key) + ".bak";
  // If ".bak" holds other text and ".bak2" holds a number, the search goes on to ".bak3". It ends
  // at an unused key or at one already holding this text.
  for (int n = 1;; ++n) {
    std::string candidate = n == 1 ? base : base + std::to_string(n);
    if (store.KindOf(candidate) != ValueKind::String) {
      if (!store.HasKey(candidate)) return candidate;
      continue;  // something else lives there; leave it alone
    }
    if (store.GetString(candidate, "") == text) return candidate;
  }
}

std::string BackUpBadRecord(SettingsStore& store, std::string_view key, std::string_view text) {
  std::string backup = BackupKeyFor(store, key, text);
  store.SetString(backup, text);
  store.Save();
  LOG_ERROR("stored record \"{}\" is unreadable; its text is kept under \"{}\"", key, backup);
  return backup;
}

std::optional<Json> LoadStoredRecord(SettingsStore& store, std::string_view key) {
  if (!store.HasKey(key)) return std::nullopt;
  if (store.KindOf(key) != ValueKind::String) {
    LOG_ERROR("stored record \"{}\" is not text; treating it as absent", key);
    return std::nullopt;
  }
  const std::string text = store.GetString(key, "");
  std::optional<Json> parsed = Parse(text, key);
  // Parse gives nullopt for blank text too, but that has nothing worth keeping. The bad record
  // stays under its own key, so loading it again finds the same backup.
  if (!parsed && !TrimBlanks(text).empty()) BackUpBadRecord(store, key, text);
  return parsed;
}

}  // namespace engine::json
