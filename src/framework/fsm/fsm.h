/*
 * Runs a state machine over a fixed set of state objects that it owns; FsmBase is the side without
 * the owner type, so machines of different owners can share one list. Construction calls the
 * OnInit hooks, Start enters the first state, Update passes time to the current one, ChangeState
 * swaps it and Shutdown ends the machine. The hooks receive the machine itself, so a state can
 * trigger a change or use the named values from within. The owner is a plain pointer that the
 * machine does not free.
 */
#pragma once
// Named state machines with an owner: state objects with enter, update and leave, synchronous
// changes (the caller continues after the new state's enter), named integer values and pause.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/log.h"

namespace fw {

class FsmBase {
 public:
  explicit FsmBase(std::string name) : name_(std::move(name)) {}
  virtual ~FsmBase() = default;
  FsmBase(const FsmBase&) = delete;
  FsmBase& operator=(const FsmBase&) = delete;

  const std::string& Name() const { return name_; }
  virtual std::type_index OwnerType() const = 0;
  virtual bool IsRunning() const = 0;
  bool IsDestroyed() const { return destroyed_; }
  double CurrentStateTime() const { return stateTime_; }

  // A paused machine is skipped by the update pass; its state and time are kept.
  bool IsPaused() const { return paused_; }
  // Pausing affects Update alone; Start, ChangeState and Shutdown still work on a paused machine.
  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }

  void SetInt(const std::string& name, int32_t v) { data_[name] = v; }
  void SetLong(const std::string& name, int64_t v) { data_[name] = v; }
  int32_t GetInt(const std::string& name, int32_t def = 0) const { return Get<int32_t>(name, def); }
  int64_t GetLong(const std::string& name, int64_t def = 0) const { return Get<int64_t>(name, def); }
  bool HasData(const std::string& name) const { return data_.count(name) != 0; }
  bool RemoveData(const std::string& name) { return data_.erase(name) != 0; }

  virtual void Update(double elapse, double realElapse) = 0;
  // Leaves the current state (shutdown true), destroys every state; the machine stops for good.
  virtual void Shutdown() = 0;

 protected:
  // The stored type must match exactly, with no conversion between widths: after SetLong("n", 5),
  // GetInt("n") logs an error and returns `def`. Setting a name again replaces its type along with
  // its value.
  template <class V>
  V Get(const std::string& name, V def) const {
    auto it = data_.find(name);
    if (it == data_.end()) return def;
    if (auto* v = std::get_if<V>(&it->second)) return *v;
    FW_ERROR("fsm '{}': data '{}' has another type", name_, name);
    return def;
  }

  std::string name_;
  bool destroyed_ = false;
  bool paused_ = false;
  // Sum of the `elapse` values since the current state was entered; realElapse is not counted.
  double stateTime_ = 0;
  std::map<std::string, std::variant<int32_t, int64_t>> data_;
};

template <class T>
class Fsm;

template <class T>
class FsmState {
 public:
  virtual ~FsmState() = default;
  virtual void OnInit(Fsm<T>&) {}
  virtual void OnEnter(Fsm<T>&) {}
  virtual void OnUpdate(Fsm<T>&, double /*elapse*/, double /*realElapse*/) {}
  // The flag is false when ChangeState replaces the state and true when the machine shuts down,
  // where no other state follows.
  virtual void OnLeave(Fsm<T>&, bool /*isShutdown*/) {}
  virtual void OnDestroy(Fsm<T>&) {}

 protected:
  // The result of the change is dropped here, so a refused change shows up in the log and not at
  // the caller.
  template <class S>
  void ChangeState(Fsm<T>& fsm) { fsm.template ChangeState<S>(); }
};

template <class T>
class Fsm : public FsmBase {
 public:
  using State = FsmState<T>;

  // Every state's OnInit runs here, in the given order.
  Fsm(std::string name, T* owner, std::vector<std::unique_ptr<State>> states)
      : FsmBase(std::move(name)), owner_(owner), states_(std::move(states)) {
    // No state is current yet, so an OnInit hook can look up other states with GetState, but
    // ChangeState is refused.
    for (auto& s : states_) s->OnInit(*this);
  }

  T* Owner() const { return owner_; }
  std::type_index OwnerType() const override { return typeid(T); }
  bool IsRunning() const override { return current_ != nullptr && !destroyed_; }
  State* CurrentState() const { return current_; }

  template <class S>
  S* GetState() const {
    // The cast also matches derived classes, so the first state in the given order that is an S or
    // derives from it wins.
    for (auto& s : states_)
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    return nullptr;
  }
  template <class S>
  bool HasState() const { return GetState<S>() != nullptr; }

  template <class S>
  bool Start() { return Start(GetState<S>()); }
  bool Start(State* s) {
    if (destroyed_ || current_ || !s) {
      FW_ERROR("fsm '{}' cannot start {}", name_, current_ ? "twice" : "a missing state");
      return false;
    }
    // The state and time are set before OnEnter so that the hook can itself call ChangeState.
    // Another state may thus be current by the time this returns true.
    current_ = s;
    stateTime_ = 0;
    s->OnEnter(*this);
    return true;
  }

  // Synchronous: the current state's leave, then the new state's enter, before this returns.
  template <class S>
  bool ChangeState() { return ChangeState(GetState<S>()); }
  // Passing the current state is allowed: it is left and entered again with its time back at 0.
  // The pointer should come from this machine's own states, since only null is refused.
  bool ChangeState(State* s) {
    if (destroyed_ || !current_ || !s) {
      FW_ERROR("fsm '{}' cannot change state", name_);
      return false;
    }
    // During OnLeave, CurrentState and CurrentStateTime still describe the old state; the time is
    // reset after that and before OnEnter.
    current_->OnLeave(*this, false);
    stateTime_ = 0;
    current_ = s;
    s->OnEnter(*this);
    return true;
  }

  void Update(double elapse, double realElapse) override {
    if (destroyed_ || paused_ || !current_) return;
    // Time is added first, so the first OnUpdate after an enter with elapse 0.5 sees a state time
    // of 0.5, not 0.
    stateTime_ += elapse;
    current_->OnUpdate(*this, elapse, realElapse);
  }

  void Shutdown() override {
    if (destroyed_) return;
    // Set before the hooks run, so a ChangeState from OnLeave is refused and a nested Shutdown
    // returns at once. The named values are cleared last and stay readable in the hooks. The state
    // objects remain allocated until the machine is deleted, so one of them may be the caller.
    destroyed_ = true;
    if (current_) current_->OnLeave(*this, true);
    for (auto& s : states_) s->OnDestroy(*this);
    current_ = nullptr;
    stateTime_ = 0;
    data_.clear();
  }

 private:
  T* owner_;
  std::vector<std::unique_ptr<State>> states_;
  State* current_ = nullptr;
};

}  // namespace fw
