/*
 * Exercises a store that holds typed settings in memory and writes them to an SQLite file on Save.
 * Setters and deletes take effect in memory at once but reach the file only when a commit happens.
 * A SaveBatch postpones that commit until the outermost batch ends. The tests therefore compare
 * two views: the live store, and the file as seen by reopening it or through a separate SQLite
 * connection. Where a file is used, the TempDir is declared before the store, so the store is
 * destroyed first.
 */
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "engine/store/temp_dir.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// Uses EXPECT because an ASSERT cannot be used in a function that returns a value. Ownership goes
// to the caller, so a store used as a temporary closes at the end of that expression.
std::unique_ptr<SettingsStore> OpenOrFail(const std::string& path) {
  StoreOpenResult r = SettingsStore::Open(path);
  EXPECT_TRUE(r) << r.error;
  return std::move(r.store);
}

// Runs SQL on the file through a connection of its own, as another process would.
void RawExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* msg = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
  // SQLite allocates the message and leaves freeing it to the caller. It stays null on success,
  // which sqlite3_free accepts.
  sqlite3_free(msg);
  sqlite3_close(db);
}

std::string ReadBytes(const std::string& path) {
  // Binary mode keeps the bytes unchanged, which the before and after comparison depends on.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Both paths must behave alike, from the first default to a Save that returns Ok.
TEST(SettingsStore, TypedReadsGiveWrittenValueOrDefault) {
  for (const char* path : {"", ":memory:"}) {
    auto store = OpenOrFail(path);
    EXPECT_EQ(store->GetInt("n", 7), 7);
    EXPECT_FALSE(store->HasKey("n"));
    store->SetInt("n", -3);
    store->SetFloat("f", 0.7f);
    store->SetBool("b", false);
    store->SetString("s", "text");
    EXPECT_EQ(store->GetInt("n", 7), -3);
    // Exact comparison is meant here: the float must come back with the same bits, not merely
    // close.
    EXPECT_EQ(store->GetFloat("f", 1.f), 0.7f);
    EXPECT_EQ(store->GetBool("b", true), false);
    EXPECT_EQ(store->GetString("s", "def"), "text");
    EXPECT_EQ(store->KindOf("f"), ValueKind::Float);
    store->SetInt("n", 5);  // overwrite, and with another kind
    store->SetString("b", "now text");
    EXPECT_EQ(store->GetInt("n", 0), 5);
    EXPECT_EQ(store->GetString("b", ""), "now text");
    store->DeleteKey("n");
    EXPECT_FALSE(store->HasKey("n"));
    EXPECT_EQ(store->GetInt("n", 9), 9);
    EXPECT_EQ(store->Save(), StoreStatus::Ok);
  }
}

// Reading a key as another kind never converts: the int 120 read as float gives the caller's 2.5,
// not 120.0. Each such read logs one message naming the key, the stored kind and the requested
// kind.
TEST(SettingsStore, KindMismatchGivesDefaultAndLogs) {
  auto store = OpenOrFail("");
  store->SetInt("Pelmora.Cash", 120);
  store->SetString("PlayerWonders", "{}");
  // Starts after the writes, so the counts below cover only the reads.
  LogCapture logs;
  EXPECT_EQ(store->GetFloat("Pelmora.Cash", 2.5f), 2.5f);
  EXPECT_EQ(store->GetBool("Pelmora.Cash", true), true);
  EXPECT_EQ(store->GetInt("PlayerWonders", -1), -1);
  EXPECT_EQ(logs.Count("key \"Pelmora.Cash\" holds int, read as float"), 1u);
  EXPECT_EQ(logs.Count("key \"Pelmora.Cash\" holds int, read as bool"), 1u);
  EXPECT_TRUE(logs.Contains("key \"PlayerWonders\" holds string, read as int"));
  EXPECT_EQ(store->GetInt("Pelmora.Cash", 0), 120);  // the value itself is untouched
}

TEST(SettingsStore, SavedValuesSurviveReopenExactly) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  // The length is given explicitly, because building a string from the bare literal would stop at
  // the zero byte and keep only "a".
  const std::string with_nul("a\0b", 3);
  {
    auto store = OpenOrFail(path);
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetFloat("f", 0.7f);
    // 1e-45f rounds to the smallest positive float. It would turn into 0 if the store lost any
    // precision or range on the way to disk.
    store->SetFloat("tiny", 1e-45f);
    store->SetBool("t", true);
    store->SetBool("no", false);
    store->SetString("empty", "");
    store->SetString("nul", with_nul);
    store->SetString("utf8", "caf\xc3\xa9 \xe2\x82\xac");
    store->SetInt("gone", 1);
    ASSERT_EQ(store->Save(), StoreStatus::Ok);
    // The key is already on disk by now, so the second Save has to remove a stored row and not
    // just drop a pending write.
    store->DeleteKey("gone");
    ASSERT_EQ(store->Save(), StoreStatus::Ok);
  }
  auto store = OpenOrFail(path);
  EXPECT_EQ(store->GetInt("min", 0), INT_MIN);
  EXPECT_EQ(store->GetInt("max", 0), INT_MAX);
  EXPECT_EQ(store->GetFloat("f", 0), 0.7f);
  EXPECT_EQ(store->GetFloat("tiny", 0), 1e-45f);
  EXPECT_EQ(store->GetBool("t", false), true);
  EXPECT_EQ(store->GetBool("no", true), false);
  // An empty string is a stored value. HasKey must be true, and the read must not fall back to
  // "def".
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "def"), "");
  EXPECT_EQ(store->GetString("nul", ""), with_nul);
  EXPECT_EQ(store->GetString("utf8", ""), "caf\xc3\xa9 \xe2\x82\xac");
  EXPECT_FALSE(store->HasKey("gone"));
}

// Keys and values full of quotes, statement text and parameter marks must be treated as plain
// data. If they were pasted into SQL, the DROP TABLE entry could destroy the table or make the
// save fail. The empty string is also a valid key.
TEST(SettingsStore, KeysAndValuesWithSqlTextAreStoredVerbatim) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  const std::string texts[] = {
      "it's",
      "say \"hi\"",
      "x'); DROP TABLE settings; --",
      "1_Pelmora.Trriger_SingerPlay",
      "%_?1 :key @v $v",
      "",
  };
  {
    auto store = OpenOrFail(path);
    // The value repeats the key around a bar, so a row stored under the wrong key would show up as
    // a mismatch.
    for (const std::string& t : texts) store->SetString(t, t + "|" + t);
    ASSERT_EQ(store->Save(), StoreStatus::Ok);
  }
  auto store = OpenOrFail(path);
  for (const std::string& t : texts) EXPECT_EQ(store->GetString(t, "absent"), t + "|" + t) << t;
}

// Closing the store must not save. The overwrite with 2 comes after the only Save, so the file
// still gives 1, and the key "unsaved" is absent.
TEST(SettingsStore, UnsavedWritesAreNotOnDiskAfterReopen) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  {
    auto store = OpenOrFail(path);
    store->SetInt("saved", 1);
    ASSERT_EQ(store->Save(), StoreStatus::Ok);
    store->SetInt("saved", 2);
    store->SetInt("unsaved", 3);
  }
  auto store = OpenOrFail(path);
  EXPECT_EQ(store->GetInt("saved", 0), 1);
  EXPECT_FALSE(store->HasKey("unsaved"));
}

// The child commits cash 100 and paid 0, then changes them to 40 and 60 inside a batch and is
// killed before the batch ends. The parent must find 100 and 0: a file holding cash 40 with paid 0
// would mean that half of the payment had been written.
TEST(SettingsStore, KilledProcessLeavesLastCommittedState) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child opens its own store, so no SQLite connection crosses the fork. It leaves through
  // _exit, which keeps it from running the rest of the test program, and the codes tell a failed
  // open (2) from a kill that did not happen (3).
  if (child == 0) {
    StoreOpenResult r = SettingsStore::Open(path);
    if (!r) _exit(2);
    r.store->SetInt("cash", 100);
    r.store->SetInt("paid", 0);
    r.store->Save();
    {
      SaveBatch batch(*r.store);
      r.store->SetInt("cash", 40);
      r.store->Save();
      r.store->SetInt("paid", 60);
      r.store->Save();
      // SIGKILL cannot be caught and runs no destructors, so the batch gets no chance to commit on
      // the way out.
      kill(getpid(), SIGKILL);  // dies inside the batch
    }
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Death by signal is the expected end. A normal exit means that the child never reached the
  // kill.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
  auto store = OpenOrFail(path);
  EXPECT_EQ(store->GetInt("cash", -1), 100);
  EXPECT_EQ(store->GetInt("paid", -1), 0);
}

TEST(SettingsStore, SaveBatchCommitsOnceWhenOutermostEnds) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  auto store = OpenOrFail(path);
  // Opens a second store on the same file, so it sees only committed data. The result -1 means
  // that the key is not on disk.
  auto on_disk = [&](const char* key) { return OpenOrFail(path)->GetInt(key, -1); };
  {
    SaveBatch outer(*store);
    store->SetInt("a", 1);
    // Inside a batch, Ok does not mean that the data is on disk. The checks below still find
    // nothing there.
    EXPECT_EQ(store->Save(), StoreStatus::Ok);
    {
      SaveBatch inner(*store);
      store->SetInt("b", 2);
      store->Save();
    }
    // The inner batch has ended by now, but only the end of the outermost one may commit.
    EXPECT_EQ(store->CommitCount(), 0);
    EXPECT_EQ(on_disk("a"), -1);
    EXPECT_EQ(on_disk("b"), -1);
    store->SetInt("c", 3);
    store->Save();
    EXPECT_EQ(store->GetInt("c", 0), 3);  // visible in memory at once
  }
  // Three Save calls inside the batches result in one commit, made when `outer` was destroyed.
  EXPECT_EQ(store->CommitCount(), 1);
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(on_disk("a"), 1);
  EXPECT_EQ(on_disk("b"), 2);
  EXPECT_EQ(on_disk("c"), 3);
}

// Ending a batch commits only if Save was called while it was open. Otherwise the write stays
// pending, and the explicit Save afterwards makes the first commit.
TEST(SettingsStore, SaveBatchWithoutSaveCommitsNothing) {
  auto store = OpenOrFail("");
  {
    SaveBatch batch(*store);
    store->SetInt("unsaved", 1);  // like a write that waits for the next save
  }
  EXPECT_EQ(store->CommitCount(), 0);
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_EQ(store->Save(), StoreStatus::Ok);
  EXPECT_EQ(store->CommitCount(), 1);
}

// DeleteAll clears memory at once but the file only at the next Save. A value set after it must
// survive, so the wipe has to be applied before the later write.
TEST(SettingsStore, DeleteAllWipesDiskAtSaveAndKeepsLaterWrites) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  {
    auto store = OpenOrFail(path);
    store->SetInt("old1", 1);
    store->SetString("old2", "x");
    ASSERT_EQ(store->Save(), StoreStatus::Ok);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("old1"));
    store->SetInt("Pelmora.GuideStape", 0);
    ASSERT_EQ(store->Save(), StoreStatus::Ok);
    // One commit for the first Save and one for the second.
    EXPECT_EQ(store->CommitCount(), 2);  // the wipe and the write are one transaction
  }
  auto store = OpenOrFail(path);
  EXPECT_FALSE(store->HasKey("old1"));
  EXPECT_FALSE(store->HasKey("old2"));
  EXPECT_EQ(store->GetInt("Pelmora.GuideStape", -1), 0);
}

// The table is dropped through another connection to make Save fail. The pending write must remain
// readable and be written by the next Save, once the table exists again.
TEST(SettingsStore, FailedSaveKeepsWritesForTheNextSave) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  auto store = OpenOrFail(path);
  store->SetInt("cash", 10);
  // RawExec expects success, so a value that is set but not saved must not keep the file locked.
  RawExec(path, "DROP TABLE settings");
  LogCapture logs;
  EXPECT_EQ(store->Save(), StoreStatus::WriteFailed);
  EXPECT_TRUE(logs.Contains("save failed, writes kept for the next save"));
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_EQ(store->GetInt("cash", 0), 10);
  // Restores the three columns that the store writes: key, kind and value.
  RawExec(path, "CREATE TABLE settings(key TEXT PRIMARY KEY, kind INTEGER, value)");
  EXPECT_EQ(store->Save(), StoreStatus::Ok);
  EXPECT_EQ(OpenOrFail(path)->GetInt("cash", 0), 10);
}

// Damage must surface as an error, since treating the file as empty would lose the player's data
// at the next save. A case either writes raw bytes as the file or runs SQL on a valid store.
// Content that is not a database gives OpenFailed, while a bad row or table gives ReadFailed. The
// value 9999999999, for instance, is above the largest 32-bit int, 2147483647, and must be refused
// rather than cut down.
TEST(SettingsStore, UnreadableDatabaseIsAnErrorNotAnEmptyStore) {
  struct Case {
    const char* name;
    std::string garbage;     // file content written before opening, when not empty
    const char* bad_row_sql;  // or a row inserted into a valid store
    StoreStatus expected;
  };
  const Case cases[] = {
      {"not a database", std::string(4096, 'x'), nullptr, StoreStatus::OpenFailed},
      {"truncated header", "SQLite format 3", nullptr, StoreStatus::OpenFailed},
      {"unknown kind", "", "INSERT INTO settings VALUES('Pelmora.GuideStape', 9, 10)",
       StoreStatus::ReadFailed},
      {"int kind with text", "", "INSERT INTO settings VALUES('Pelmora.GuideStape', 1, 'ten')",
       StoreStatus::ReadFailed},
      {"int out of range", "", "INSERT INTO settings VALUES('Pelmora.Cash', 1, 9999999999)",
       StoreStatus::ReadFailed},
      {"bool not 0 or 1", "", "INSERT INTO settings VALUES('FishGuide', 3, 2)", StoreStatus::ReadFailed},
      {"table missing column", "", "DROP TABLE settings; CREATE TABLE settings(key TEXT PRIMARY KEY)",
       StoreStatus::ReadFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("settings.db");
    if (c.bad_row_sql) {
      // Opening and dropping a store at once leaves a valid file with the settings table for the
      // SQL to spoil.
      OpenOrFail(path);
      RawExec(path, c.bad_row_sql);
    } else {
      std::ofstream(path, std::ios::binary) << c.garbage;
    }
    // Taken just before the open under test, so that any change made by that open would show.
    const std::string before = ReadBytes(path);
    LogCapture logs;
    StoreOpenResult r = SettingsStore::Open(path);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.status, c.expected) << ToString(r.status);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(logs.Contains("settings store " + path + ": cannot"));
    if (!c.bad_row_sql) {
      EXPECT_EQ(ReadBytes(path), before);  // never rewritten as a new store
    }
  }
}

// An existing folder at the path must give the same status as a file that is not a database.
TEST(SettingsStore, FolderInPlaceOfFileFailsToOpen) {
  TempDir dir;
  StoreOpenResult r = SettingsStore::Open(dir.Path().string());
  EXPECT_FALSE(r);
  EXPECT_EQ(r.status, StoreStatus::OpenFailed);
}

// Write-ahead mode is recorded in the database file itself, so a separate connection that never
// asked for it still reports "wal".
TEST(SettingsStore, FileUsesWriteAheadLog) {
  TempDir dir;
  const std::string path = dir.File("settings.db");
  auto store = OpenOrFail(path);
  store->SetInt("a", 1);
  ASSERT_EQ(store->Save(), StoreStatus::Ok);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // The text belongs to the statement and is gone after sqlite3_finalize, so it is compared first.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  // The statement has to be finalized before the close, because sqlite3_close refuses a connection
  // that still has one open.
  sqlite3_finalize(st);
  sqlite3_close(db);
}
