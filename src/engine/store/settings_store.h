#pragma once
// The settings store: one SQLite table settings(key TEXT PRIMARY KEY, kind INTEGER, value) read
// whole into memory at open. Writes land in the cache at once and reach the file only at Save,
// all pending writes in one transaction. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

// Stored in the kind column; the numbers are part of the file format.
enum class ValueKind : int { Int = 1, Float = 2, Bool = 3, String = 4 };

enum class StoreStatus {
  Ok,
  OpenFailed,   // the file could not be opened or is not a database
  ReadFailed,   // the table could not be read, or a row could not be decoded
  WriteFailed,  // a Save could not commit; the writes stay pending
};
const char* ToString(StoreStatus status);

class SettingsStore;

// What Open gives back: a store, or the reason there is none. A failed open is never an empty
// store; callers must not go on as if the player were new.
struct StoreOpenResult {
  std::unique_ptr<SettingsStore> store;
  StoreStatus status = StoreStatus::Ok;
  std::string error;
  explicit operator bool() const { return store != nullptr; }
};

class SettingsStore {
 public:
  // Path of the database file; "" or ":memory:" opens a private in-memory store (tests).
  // The file is created when missing. Every row is read here, so later reads cannot fail.
  static StoreOpenResult Open(const std::string& path);

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Typed reads: the default when the key is absent, or (logged) when it holds another kind.
  int GetInt(std::string_view key, int def) const;
  float GetFloat(std::string_view key, float def) const;
  bool GetBool(std::string_view key, bool def) const;
  std::string GetString(std::string_view key, std::string_view def) const;

  // Writes are visible to reads at once and reach the file at the next Save.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetBool(std::string_view key, bool value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  std::optional<ValueKind> KindOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits every pending write in one transaction. Inside a SaveBatch it only marks that a
  // save is due and returns Ok. On failure the transaction is rolled back, the writes stay
  // pending (the next Save retries them) and the reason is logged.
  StoreStatus Save();

  bool HasPendingWrites() const { return wipe_pending_ || !pending_.empty(); }
  // Number of transactions committed since open (lets callers and tests see batching).
  int CommitCount() const { return commit_count_; }
  const std::string& Path() const { return path_; }

 private:
  friend class SaveBatch;
  using Value = std::variant<int, float, bool, std::string>;
  using Map = std::map<std::string, Value, std::less<>>;

  SettingsStore(sqlite3* db, std::string path);
  StoreStatus Load(std::string& error);
  StoreStatus Commit();
  void Put(std::string_view key, Value value);
  template <class T>
  T Get(std::string_view key, T def, ValueKind kind) const;

  sqlite3* db_;
  std::string path_;
  Map cache_;
  std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: delete
  bool wipe_pending_ = false;
  int batch_depth_ = 0;
  bool batch_save_due_ = false;
  int commit_count_ = 0;
};

// While at least one SaveBatch lives, Save only marks; the outermost one commits once when it
// ends (if any Save was asked for), so a multi-record step lands whole or not at all.
class SaveBatch {
 public:
  explicit SaveBatch(SettingsStore& store);
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

 private:
  SettingsStore& store_;
};

}  // namespace engine
