// One save of the settings store holding a late-game profile: a pad's paying step writes the
// cash and the scene's unlock progress and commits; beside it, a bare SQLite transaction of the same rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sqlite3.h>

#include <string>

#include "engine/json/json.h"
#include "engine/store/settings_store.h"
#include "game/progress/locking_data.h"

namespace {

// Every pad of the first street bought, a few paid in part, and the stored state of a busy street.
void FillLateGame(engine::SettingsStore& s, game::LockingData& pads) {
  for (int id = 1001; id <= 1018; ++id) pads.UnlockedList.push_back(id);
  for (int id = 1019; id <= 1024; ++id) pads.CurrentLockList.emplace_back(std::to_string(id), 40 * (id - 1018));
  for (int id = 1; id <= 14; ++id) pads.UnlockBuildingList.push_back(2011000 + id);
  s.SetInt("Pelmora.Cash", 123456);
  s.SetInt("Pelmora.GuideStape", 11);
  s.SetString("LockingData1", engine::json::Dump(pads.ToJson()));
  for (int k = 0; k < 8; ++k) {
    std::string shelves = "[";
    for (int i = 0; i < 6; ++i) shelves += (i ? "," : "") + std::string("{\"Id\":") + std::to_string(1000 + i) + ",\"Num\":" + std::to_string(i * 3) + "}";
    s.SetString("Kitchen." + std::to_string(3011001 + k), shelves + "]");
  }
  for (int i = 0; i < 60; ++i) s.SetInt("Bench.Flag" + std::to_string(i), i);
  s.SetString("SkinData", R"({"CurrentSkinId":3,"UnlockId":[1,2,3,4],"AdDic":{"5":2,"6":1}})");
  s.Save();
}

void BM_SaveLateGameProfile(benchmark::State& state) {
  std::filesystem::path path = std::filesystem::temp_directory_path() / "ladle-bench-store.db";
  std::filesystem::remove(path);
  auto opened = engine::SettingsStore::Open(path.string());
  if (!opened) {
    state.SkipWithError("the store did not open");
    return;
  }
  engine::SettingsStore& store = *opened.store;
  game::LockingData pads;
  FillLateGame(store, pads);
  int step = 0;
  for (auto _ : state) {
    // What a paying step changes, then the one commit.
    ++step;
    pads.CurrentLockList.front().second = step % 1000;
    store.SetInt("Pelmora.Cash", 123456 - step % 1000);
    store.SetString("LockingData1", engine::json::Dump(pads.ToJson()));
    if (store.Save() != engine::StoreStatus::Ok) {
      state.SkipWithError("save failed");
      break;
    }
  }
  opened.store.reset();
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveLateGameProfile)->Unit(benchmark::kMicrosecond);

// The floor for the save above: one bare SQLite transaction writing the same three rows.
void BM_BareSqliteTransaction(benchmark::State& state) {
  std::filesystem::path path = std::filesystem::temp_directory_path() / "ladle-bench-bare.db";
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.string().c_str(), &db) != SQLITE_OK) {
    state.SkipWithError("sqlite did not open");
    sqlite3_close(db);
    return;
  }
  // The store's own journal settings, so the two differ only in what the store adds.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &put, nullptr);
  game::LockingData pads;
  for (int id = 1001; id <= 1018; ++id) pads.UnlockedList.push_back(id);
  for (int id = 1019; id <= 1024; ++id) pads.CurrentLockList.emplace_back(std::to_string(id), 40 * (id - 1018));
  int step = 0;
  for (auto _ : state) {
    ++step;
    pads.CurrentLockList.front().second = step % 1000;
    const std::string record = engine::json::Dump(pads.ToJson());
    const std::string cash = std::to_string(123456 - step % 1000);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (auto [key, value] : {std::pair<const char*, const std::string*>{"Pelmora.Cash", &cash},
                              {"LockingData1", &record}}) {
      sqlite3_bind_text(put, 1, key, -1, SQLITE_STATIC);
      sqlite3_bind_text(put, 2, value->c_str(), -1, SQLITE_STATIC);
      sqlite3_step(put);
      sqlite3_reset(put);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      state.SkipWithError("commit failed");
      break;
    }
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
  std::filesystem::remove(path);
}
BENCHMARK(BM_BareSqliteTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace
