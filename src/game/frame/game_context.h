#pragma once
// Everything one running game owns: its services, managers, link tables and pool registries.
//
// The application makes one context before anything else and drops it last; each piece of game
// state is made in the live context on first use (GameContext::Current<T>()) and dies with it, so
// a second game started in the same process begins from nothing. A context made while another is
// live stands in for it until it goes (a test's scratch context, an application inside a test).
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

class GameContext {
 public:
  GameContext();
  ~GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // The context of the running game; null when none is live.
  static GameContext* Live();

  // The live context's T, made by `make` (returning std::unique_ptr<T>) on first use. Without a
  // live context the error is logged and a spare context answers, so the caller does not crash.
  template <class T, class Make>
  static T& Current(Make&& make) {
    return Answering(typeid(T).name()).template Get<T>(std::forward<Make>(make));
  }
  template <class T>
  static T& Current() {
    return Current<T>([] { return std::make_unique<T>(); });
  }

  template <class T, class Make>
  T& Get(Make&& make) {
    const std::type_index key(typeid(T));
    if (auto it = index_.find(key); it != index_.end()) return *static_cast<T*>(it->second);
    std::unique_ptr<T> made = make();
    T* raw = made.get();
    // Made after a nested lookup may already have added it (a constructor asking for itself).
    if (auto it = index_.find(key); it != index_.end()) return *static_cast<T*>(it->second);
    index_.emplace(key, raw);
    owned_.emplace_back(key, std::shared_ptr<void>(std::move(made)));
    return *raw;
  }
  template <class T>
  T* Find() const {
    auto it = index_.find(std::type_index(typeid(T)));
    return it == index_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // Drops T now (the next lookup makes a fresh one).
  template <class T>
  void Drop() {
    DropKey(std::type_index(typeid(T)));
  }

 private:
  struct Spare {};
  explicit GameContext(Spare);
  static GameContext& Answering(const char* typeName);
  void DropKey(std::type_index key);

  GameContext* previous_ = nullptr;  // the context this one stands in for
  bool spare_ = false;
  std::unordered_map<std::type_index, void*> index_;
  // In the order made; freed newest first, so later state may use earlier state on its way out.
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> owned_;
  std::set<std::string> toldMissing_;
};

// A short-lived "log once" memory that belongs to the running game, one per Tag type.
template <class Tag>
struct ToldOnce {
  std::set<std::string> told;
  // True the first time `what` is seen in this game.
  bool First(const std::string& what) { return told.insert(what).second; }
};

}  // namespace game

namespace game {

// Game state of a common type (a name, a map of names) kept under a tag of its own, so two parts
// holding the same type each find theirs.
template <class Tag, class T>
struct Tagged {
  T value{};
};
template <class Tag, class T>
T& ContextValue() {
  return GameContext::Current<Tagged<Tag, T>>().value;
}

}  // namespace game
