/*
 * Fires callbacks from two timer tables, each with its own clock. Add stamps a timer with the
 * clock's present time plus the delay; Update advances a clock and then lets Serve fire what is
 * due. Both clocks grow by the same elapsed seconds. Ids are unique across the tables, which lets
 * Find and CancelTimer work from the id alone.
 */
#include "game/frame/timer_manager.h"

#include "engine/log.h"

namespace game {

void TimerManager::Init() {
  curtime_ = unscaledTime_ = deltaTime_ = 0;
  if (tickDict_.empty() && deltaTickDic_.empty()) timerid_ = 0;
}

int TimerManager::Add(std::map<int, Tick>& table, double clock, double interval, int count, double start,
                      TimerCallBack func) {
  if (interval < 0 || count < 0 || start < 0 || !func) {
    LOG_ERROR("error add timer args:{}{}{}{}", interval, count, start, func ? "" : " (no callback)");
    return 0;
  }
  Tick t;
  t.tid = ++timerid_;
  t.interval = interval;
  t.count = count;
  // At clock 10, a start of 1 and an interval of 2 make the timer due at 11, 13, 15 and so on.
  t.start = clock + start;
  t.cbfunc = std::move(func);
  table[t.tid] = std::move(t);
  return timerid_;
}

int TimerManager::AddTimer(double interval, int count, double start, TimerCallBack func) {
  return Add(tickDict_, unscaledTime_, interval, count, start, std::move(func));
}

int TimerManager::AddDeltaTimer(double interval, int count, double start, TimerCallBack func) {
  return Add(deltaTickDic_, deltaTime_, interval, count, start, std::move(func));
}

Tick* TimerManager::Find(int tid) {
  if (auto it = tickDict_.find(tid); it != tickDict_.end()) return &it->second;
  if (auto it = deltaTickDic_.find(tid); it != deltaTickDic_.end()) return &it->second;
  return nullptr;
}

void TimerManager::CancelTimer(int tid) {
  if (tickDict_.erase(tid)) return;
  deltaTickDic_.erase(tid);
}

void TimerManager::CancelAllTimer() {
  for (auto* table : {&tickDict_, &deltaTickDic_})
    for (auto it = table->begin(); it != table->end();) it = it->second.fix ? std::next(it) : table->erase(it);
}

void TimerManager::PauseTimer(int tid) {
  if (Tick* t = Find(tid)) t->pause = true;
  else LOG_ERROR("pause timer no id:{}", tid);
}

void TimerManager::RecoverTimer(int tid) {
  // The clock runs on during a pause and the due time is not moved, so a timer that fell due
  // meanwhile fires at the next Update.
  if (Tick* t = Find(tid)) t->pause = false;
  else LOG_ERROR("recover timer no id:{}", tid);
}

void TimerManager::PauseAllTimer() {
  for (auto* table : {&tickDict_, &deltaTickDic_})
    for (auto& [id, t] : *table) t.pause = true;
}

void TimerManager::RecoverAllTimer() {
  for (auto* table : {&tickDict_, &deltaTickDic_})
    for (auto& [id, t] : *table) t.pause = false;
}

void TimerManager::SetFixTimer(int tid) {
  if (Tick* t = Find(tid)) t->fix = true;
}

void TimerManager::Serve(std::map<int, Tick>& table, double clock) {
  if (table.empty()) return;
  // Callbacks may change the table, so the loop walks copied ids instead of iterators. A timer
  // that a callback adds to this table waits for the next Serve.
  std::vector<int> snapshot;
  snapshot.reserve(table.size());
  for (auto& [id, t] : table) snapshot.push_back(id);
  std::vector<int> removals;
  for (int id : snapshot) {
    auto it = table.find(id);
    if (it == table.end() || it->second.pause || it->second.start > clock) continue;
    // The callback may add or cancel timers (itself included): call a copy, then look the timer up again.
    TimerCallBack cb = it->second.cbfunc;
    cb();
    it = table.find(id);
    if (it == table.end()) continue;
    Tick& t = it->second;
    // A count of 1 reaches 0 and is removed; a count created as 0 drops to -1 and below, so the
    // check for 0 does not end it.
    --t.count;
    // Stepping from the due time, not the clock, avoids drift: due 1, served at 1.3, next due 2.
    // After a long frame the missed firings catch up one per Update.
    t.start += t.interval;
    if (t.count == 0) removals.push_back(id);
  }
  for (int id : removals) table.erase(id);
}

void TimerManager::Update(double elapseSeconds, double) {
  deltaTime_ += elapseSeconds;
  Serve(deltaTickDic_, deltaTime_);
  curtime_ += elapseSeconds;
  // AddTimer stamps from unscaledTime_ while Serve compares with curtime_, so the two must stay
  // equal.
  unscaledTime_ = curtime_;
  Serve(tickDict_, curtime_);
}

}  // namespace game
