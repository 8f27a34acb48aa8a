/*
 * Keeps typed settings in a SQLite table and serves them from memory. Open sets up the connection
 * and the table and lets Load fill cache_; from then on the getters touch only cache_, while Put
 * and DeleteKey change cache_ and record the same change in pending_. Save leads to Commit, which
 * replays pending_ after an optional wipe and clears it only once COMMIT has succeeded. SaveBatch
 * raises batch_depth_, so Save calls just set a flag until the last batch ends.
 */
#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

// Relies on the alternatives of Value standing in the same order as ValueKind, which starts at 1:
// index 0 (int) gives Int = 1 and index 3 (string) gives String = 4. Commit writes index + 1 by
// the same rule, so reordering either list would misread stored rows.
ValueKind KindOfIndex(size_t index) { return static_cast<ValueKind>(static_cast<int>(index) + 1); }

const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Int: return "int";
    case ValueKind::Float: return "float";
    case ValueKind::Bool: return "bool";
    case ValueKind::String: return "string";
  }
  return "unknown";
}

// Finalizes on every path out.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  // sqlite3_finalize ignores a null pointer, so a Statement whose Prepare failed can be destroyed
  // like any other.
  ~Statement() { sqlite3_finalize(stmt); }
  bool Prepare(sqlite3* db, const char* sql) {
    return sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
  }
};

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // SQLite allocates message, so its text is copied into error before it is freed.
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// The case numbers are variant indices, one less than the matching ValueKind.
bool BindValue(sqlite3_stmt* stmt, int index, const std::variant<int, float, bool, std::string>& v) {
  switch (v.index()) {
    case 0: return sqlite3_bind_int64(stmt, index, std::get<int>(v)) == SQLITE_OK;
    case 1: return sqlite3_bind_double(stmt, index, std::get<float>(v)) == SQLITE_OK;
    case 2: return sqlite3_bind_int(stmt, index, std::get<bool>(v) ? 1 : 0) == SQLITE_OK;
    default: {
      const std::string& s = std::get<std::string>(v);
      return sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT) ==
             SQLITE_OK;
    }
  }
}

}  // namespace

const char* ToString(StoreStatus status) {
  switch (status) {
    case StoreStatus::Ok: return "ok";
    case StoreStatus::OpenFailed: return "open failed";
    case StoreStatus::ReadFailed: return "read failed";
    case StoreStatus::WriteFailed: return "write failed";
  }
  return "unknown";
}

StoreOpenResult SettingsStore::Open(const std::string& path) {
  const bool in_memory = path.empty() || path == ":memory:";
  const std::string target = in_memory ? ":memory:" : path;
  StoreOpenResult result;
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(target.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    result.status = StoreStatus::OpenFailed;
    result.error = db ? sqlite3_errmsg(db) : "out of memory";
    // SQLite may hand back a handle even when opening fails, so it has to be closed here. The
    // error text was copied first because it belongs to that handle.
    sqlite3_close(db);
    LOG_ERROR("settings store {}: cannot open: {}", target, result.error);
    return result;
  }
  // From here the store owns db, so the early returns below close it through the destructor.
  std::unique_ptr<SettingsStore> store(new SettingsStore(db, target));
  sqlite3_busy_timeout(db, 2000);
  // WAL keeps the last committed state intact if the process dies mid-write; NORMAL sync is
  // the documented safe pairing with WAL (a power cut may only lose the newest commits).
  std::string error;
  // SQLite puts off reading the file until it is needed, so a file that is not a database can pass
  // sqlite3_open_v2 and fail only here; the status is therefore OpenFailed as well.
  if (!Exec(db, "PRAGMA journal_mode=WAL", error) || !Exec(db, "PRAGMA synchronous=NORMAL", error) ||
      !Exec(db,
            "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, kind INTEGER, value)",
            error)) {
    result.status = StoreStatus::OpenFailed;
    result.error = error;
    LOG_ERROR("settings store {}: cannot open: {}", target, error);
    return result;
  }
  result.status = store->Load(error);
  if (result.status != StoreStatus::Ok) {
    result.error = error;
    LOG_ERROR("settings store {}: cannot read: {}", target, error);
    return result;
  }
  result.store = std::move(store);
  return result;
}

SettingsStore::SettingsStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SettingsStore::~SettingsStore() {
  // Pending writes are reported here but not committed, so the owner must call Save before letting
  // the store go.
  if (HasPendingWrites()) LOG_INFO("settings store {}: closing with unsaved writes", path_);
  sqlite3_close(db_);
}

// A row we cannot decode fails the whole load: taking it for an absent key could make a
// stored player look new.
StoreStatus SettingsStore::Load(std::string& error) {
  Statement st;
  if (!st.Prepare(db_, "SELECT key, kind, value FROM settings")) {
    error = sqlite3_errmsg(db_);
    return StoreStatus::ReadFailed;
  }
  // Rows gather in a local map that replaces cache_ only after the last one is decoded, so a
  // failed load leaves cache_ untouched.
  Map loaded;
  int rc;
  while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    const char* key_text = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 0));
    std::string key(key_text ? key_text : "", static_cast<size_t>(sqlite3_column_bytes(st.stmt, 0)));
    const int kind = sqlite3_column_int(st.stmt, 1);
    const int type = sqlite3_column_type(st.stmt, 2);
    std::optional<Value> value;
    // The kind column and SQLite's own storage type must fit together, or value stays empty and
    // the load fails. Kind 1 with 3000000000 has the right type but exceeds a 32-bit int, so that
    // row is rejected rather than cut down.
    if (kind == static_cast<int>(ValueKind::Int) && type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(st.stmt, 2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        value = static_cast<int>(v);
    } else if (kind == static_cast<int>(ValueKind::Float) &&
               (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      value = static_cast<float>(sqlite3_column_double(st.stmt, 2));
    } else if (kind == static_cast<int>(ValueKind::Bool) && type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(st.stmt, 2);
      if (v == 0 || v == 1) value = v == 1;
    } else if (kind == static_cast<int>(ValueKind::String) && type == SQLITE_TEXT) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 2));
      value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st.stmt, 2)));
    }
    if (!value) {
      error = "row \"" + key + "\" has kind " + std::to_string(kind) + " and an unreadable value";
      return StoreStatus::ReadFailed;
    }
    loaded.insert_or_assign(std::move(key), std::move(*value));
  }
  // The loop ends on anything but SQLITE_ROW. Only SQLITE_DONE means every row was seen; without
  // this check a read error halfway would pass as a shorter table.
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return StoreStatus::ReadFailed;
  }
  cache_ = std::move(loaded);
  return StoreStatus::Ok;
}

// T must be exactly the stored alternative: get_if gives null for any other, so an int key read as
// float yields the default without conversion. The kind argument serves only the log text.
template <class T>
T SettingsStore::Get(std::string_view key, T def, ValueKind kind) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return def;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  LOG_ERROR("settings store: key \"{}\" holds {}, read as {}; using the default", key,
            KindName(KindOfIndex(it->second.index())), KindName(kind));
  return def;
}

int SettingsStore::GetInt(std::string_view key, int def) const { return Get<int>(key, def, ValueKind::Int); }
float SettingsStore::GetFloat(std::string_view key, float def) const {
  return Get<float>(key, def, ValueKind::Float);
}
bool SettingsStore::GetBool(std::string_view key, bool def) const {
  return Get<bool>(key, def, ValueKind::Bool);
}
std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
  return Get<std::string>(key, std::string(def), ValueKind::String);
}

// Both maps get the same value, so reads agree with what the next Commit writes. A second write to
// a key before Save replaces the first, leaving one row to write.
void SettingsStore::Put(std::string_view key, Value value) {
  cache_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void SettingsStore::SetBool(std::string_view key, bool value) { Put(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

std::optional<ValueKind> SettingsStore::KindOf(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return KindOfIndex(it->second.index());
}

// The entry replaces any pending write of the same key, so a set followed by a delete is saved as
// one removal.
void SettingsStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it != cache_.end()) cache_.erase(it);
  // Without a wipe pending the row may still be on disk, so the delete must be recorded.
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

// Earlier pending entries are dropped because the wipe supersedes them. Writes made afterwards
// collect in pending_ again, and Commit applies them after its DELETE, so they survive.
void SettingsStore::DeleteAll() {
  cache_.clear();
  pending_.clear();
  wipe_pending_ = true;
}

StoreStatus SettingsStore::Save() {
  // Ok here means only that the commit was put off; if it fails later, the log and
  // HasPendingWrites show it.
  if (batch_depth_ > 0) {
    batch_save_due_ = true;
    return StoreStatus::Ok;
  }
  return Commit();
}

StoreStatus SettingsStore::Commit() {
  if (!HasPendingWrites()) return StoreStatus::Ok;
  std::string error;
  // Taking why by value copies the sqlite3_errmsg text before ROLLBACK can overwrite it.
  auto fail = [&](std::string why) {
    std::string ignored;
    Exec(db_, "ROLLBACK", ignored);
    LOG_ERROR("settings store {}: save failed, writes kept for the next save: {}", path_, why);
    return StoreStatus::WriteFailed;
  };
  // IMMEDIATE takes the write lock up front, so a competing writer is met before any change is
  // made. No transaction is open when this fails, hence no ROLLBACK.
  if (!Exec(db_, "BEGIN IMMEDIATE", error)) {
    LOG_ERROR("settings store {}: save failed, writes kept for the next save: {}", path_, error);
    return StoreStatus::WriteFailed;
  }
  if (wipe_pending_ && !Exec(db_, "DELETE FROM settings", error)) return fail(error);
  Statement upsert, remove;
  if (!upsert.Prepare(db_, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)") ||
      !remove.Prepare(db_, "DELETE FROM settings WHERE key = ?1")) {
    return fail(sqlite3_errmsg(db_));
  }
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* st = value ? upsert.stmt : remove.stmt;
    // Both statements are reused from key to key, and SQLite refuses new bindings on a statement
    // that has been stepped but not reset.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // SQLITE_STATIC makes no copy of the key, which holds because pending_ is not modified until
    // the loop is over.
    bool bound = sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) ==
                 SQLITE_OK;
    if (value) {
      bound = bound && sqlite3_bind_int(st, 2, static_cast<int>(value->index()) + 1) == SQLITE_OK &&
              BindValue(st, 3, *value);
    }
    if (!bound || sqlite3_step(st) != SQLITE_DONE) return fail("key \"" + key + "\": " + sqlite3_errmsg(db_));
  }
  if (!Exec(db_, "COMMIT", error)) return fail(error);
  pending_.clear();
  wipe_pending_ = false;
  ++commit_count_;
  return StoreStatus::Ok;
}

SaveBatch::SaveBatch(SettingsStore& store) : store_(store) { ++store_.batch_depth_; }

SaveBatch::~SaveBatch() {
  // With two batches alive, the inner one lowers the depth from 2 to 1 and returns, leaving
  // batch_save_due_ set; the outer one reaches 0 and commits.
  if (--store_.batch_depth_ > 0 || !store_.batch_save_due_) return;
  store_.batch_save_due_ = false;
  store_.Commit();
}

}  // namespace engine
