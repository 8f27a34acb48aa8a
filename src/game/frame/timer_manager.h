#pragma once
// Timers on game time: a callback with a repeat interval, a repeat count (0: without end) and a
// first delay, by integer id. Driven only by Game.Update, so they stop while the game is paused
// and follow the game speed. Two tables (the delta-timer table is served first), one id counter.
#include <functional>
#include <map>
#include <vector>

#include "game/frame/singleton.h"

namespace game {

using TimerCallBack = std::function<void()>;

struct Tick {
  int tid = 0;
  double start = 0;  // next due time on its table's clock
  int count = 0;     // firings left; 0 at creation repeats without end
  double interval = 0;
  TimerCallBack cbfunc;
  bool pause = false;
  bool fix = false;  // survives CancelAllTimer
};

class TimerManager : public Singleton<TimerManager> {
 public:
  // Clocks back to 0. Timers are kept; so is the id counter while any exists, so a new timer can
  // never take the id of a live one.
  void Init();

  // Returns the id, or 0 (logged) for a negative argument or a missing callback.
  int AddTimer(double interval, int count, double start, TimerCallBack func);
  int AddDeltaTimer(double interval, int count, double start, TimerCallBack func);

  void CancelTimer(int tid);
  void CancelAllTimer();
  void PauseTimer(int tid);
  void RecoverTimer(int tid);
  void PauseAllTimer();
  void RecoverAllTimer();
  void SetFixTimer(int tid);

  // Serves the delta-timer table, then the timer table; each timer fires at most once.
  void Update(double elapseSeconds, double realElapseSeconds);

  bool HasTimer(int tid) const { return tickDict_.count(tid) || deltaTickDic_.count(tid); }
  size_t TimerCount() const { return tickDict_.size() + deltaTickDic_.size(); }
  double CurrentTime() const { return curtime_; }

 private:
  int Add(std::map<int, Tick>& table, double clock, double interval, int count, double start, TimerCallBack func);
  Tick* Find(int tid);
  static void Serve(std::map<int, Tick>& table, double clock);

  std::map<int, Tick> tickDict_;  // ids only grow, so key order is insertion order
  double curtime_ = 0;
  double unscaledTime_ = 0;
  std::map<int, Tick> deltaTickDic_;
  double deltaTime_ = 0;
  int timerid_ = 0;
};

}  // namespace game
