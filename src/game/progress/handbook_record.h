#pragma once
// The stored handbook marks ("Player.IllustratedHandbook"): every earned entry id, true while the
// entry is new and false once viewed, kept in the order the entries were earned.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace game {

class HandbookRecord {
 public:
  static constexpr const char* kStoreKey = "Player.IllustratedHandbook";

  bool Holds(int id) const { return Find(id) != nullptr; }
  // The stored value of an entry; none when the entry is not held.
  std::optional<bool> ValueOf(int id) const;
  // Adds the entry or changes its value.
  void Set(int id, bool isNew);
  bool Empty() const { return entries_.empty(); }
  bool AnyNew() const;
  const std::vector<std::pair<int, bool>>& Entries() const { return entries_; }

  // {"3":true,"11":false}; "" for no entry, as a first start has it.
  std::string ToText() const;
  // The record under the key. A text that does not parse, or is not an object, is logged, kept
  // under a backup key and read as empty; members that are not an id with a bool are logged and
  // skipped, the whole text backed up the same way, so nothing that was stored is lost.
  static HandbookRecord Load(engine::SettingsStore& store);

 private:
  const std::pair<int, bool>* Find(int id) const;
  std::vector<std::pair<int, bool>> entries_;
};

}  // namespace game
