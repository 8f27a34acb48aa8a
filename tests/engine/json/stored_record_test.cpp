/*
 * Checks how JSON records are read out of a settings store and what becomes of text that does not
 * parse. Such text is logged and copied to a sibling key, so a fresh record can replace the
 * original without losing it. Each test fills its own in-memory store, loads a record and then
 * inspects the store's keys, commits or log lines.
 */
#include "engine/json/stored_record.h"

#include <gtest/gtest.h>

#include "engine/log.h"

using namespace engine;
using namespace engine::json;

namespace {
std::unique_ptr<SettingsStore> MemoryStore() {
  StoreOpenResult r = SettingsStore::Open(":memory:");
  // A gtest ASSERT can't be used in a function that returns a value, so a failed open is reported
  // here and the function still returns.
  EXPECT_TRUE(r) << r.error;
  return std::move(r.store);
}
}  // namespace

TEST(StoredRecord, GoodRecordParsesAndAbsentOrEmptyIsAbsent) {
  auto store = MemoryStore();
  store->SetString("LockingData1", R"({"SceneId":1})");
  store->SetString("Empty", "");
  std::optional<Json> rec = LoadStoredRecord(*store, "LockingData1");
  ASSERT_TRUE(rec);
  EXPECT_EQ((*rec)["SceneId"], 1);
  EXPECT_FALSE(LoadStoredRecord(*store, "Missing"));
  EXPECT_FALSE(LoadStoredRecord(*store, "Empty"));
  // Empty text counts as absent rather than damaged, so there is nothing to back up.
  EXPECT_FALSE(store->HasKey("Empty.bak"));
  EXPECT_FALSE(store->HasKey("LockingData1.bak"));
}

TEST(StoredRecord, MalformedTextIsBackedUpWithoutOverwritingEarlierBackups) {
  auto store = MemoryStore();
  LogCapture logs;
  store->SetString("LockingData2", "{broken");
  EXPECT_FALSE(LoadStoredRecord(*store, "LockingData2"));
  EXPECT_EQ(store->GetString("LockingData2.bak", ""), "{broken");
  EXPECT_TRUE(logs.Contains("malformed JSON in LockingData2"));
  EXPECT_TRUE(logs.Contains("its text is kept under \"LockingData2.bak\""));
  EXPECT_FALSE(store->HasPendingWrites());  // the backup is saved at once

  // The same bad text met again (the fresh record was never written) is not copied twice.
  EXPECT_FALSE(LoadStoredRecord(*store, "LockingData2"));
  EXPECT_FALSE(store->HasKey("LockingData2.bak2"));

  // A different bad text later goes to the next free backup key.
  store->SetString("LockingData2", "[1,");
  EXPECT_FALSE(LoadStoredRecord(*store, "LockingData2"));
  EXPECT_EQ(store->GetString("LockingData2.bak", ""), "{broken");
  EXPECT_EQ(store->GetString("LockingData2.bak2", ""), "[1,");
}

TEST(StoredRecord, BackupInsideBatchLandsWithTheFreshRecord) {
  auto store = MemoryStore();
  store->SetString("1_BuildingData", "not json");
  // Committing the setup first keeps it out of the count taken next.
  store->Save();
  const int before = store->CommitCount();
  {
    SaveBatch batch(*store);
    EXPECT_FALSE(LoadStoredRecord(*store, "1_BuildingData"));
    store->SetString("1_BuildingData", "{}");
    store->Save();
    // Save inside the batch commits nothing yet. The single commit comes when the batch goes out
    // of scope, so the backup and the record that replaces its source are stored together.
    EXPECT_EQ(store->CommitCount(), before);
  }
  EXPECT_EQ(store->CommitCount(), before + 1);
  EXPECT_EQ(store->GetString("1_BuildingData.bak", ""), "not json");
}

TEST(StoredRecord, NonTextValueIsLoggedAndAbsent) {
  auto store = MemoryStore();
  store->SetInt("OfflineData", 4);
  LogCapture logs;
  EXPECT_FALSE(LoadStoredRecord(*store, "OfflineData"));
  EXPECT_TRUE(logs.Contains("stored record \"OfflineData\" is not text"));
  // The load must leave a value of another type untouched.
  EXPECT_EQ(store->GetInt("OfflineData", 0), 4);
}
