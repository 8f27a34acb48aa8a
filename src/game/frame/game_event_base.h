#pragma once
// A pooled game event: its id and its parameters by position in a small typed box. Reading a
// parameter past the end gives the type's default; reading it as another type logs and gives the
// default too, so a mistyped handler cannot take the game down.
#include <any>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object.h"
#include "framework/event/event_args.h"
#include "game/frame/custom_event_type.h"

namespace game {

using EventParams = std::vector<std::any>;

// Boxes one parameter: enumerations as their integer, everything else as it is.
template <class T>
std::any BoxParam(T&& value) {
  using V = std::decay_t<T>;
  if constexpr (std::is_enum_v<V>) return std::any(static_cast<int>(value));
  else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) return std::any(std::string(value));
  else return std::any(std::forward<T>(value));
}

void LogParamTypeMismatch(CustomEventType type, int index, const char* wanted, const char* held);

class GameEventBase : public fw::GameEventArgs {
 public:
  // From the reference pool. `userData` absent means "no parameter array at all".
  static fw::Pooled<GameEventBase> Create(CustomEventType type, std::optional<EventParams> userData);

  int Id() const override { return m_Id; }
  void Clear() override;

  CustomEventType EventType() const { return eventType_; }
  bool HasUserData() const { return userData_.has_value(); }
  size_t ParamCount() const { return userData_ ? userData_->size() : 0; }
  const std::optional<EventParams>& UserData() const { return userData_; }

  // A value parameter (bool, int, float, an enumeration stored as int, a vector...).
  template <class T>
  T GetStructParam(int index) const {
    const std::any* a = At(index);
    if (!a || !a->has_value()) return T{};
    if constexpr (std::is_enum_v<T>) {
      if (const int* v = std::any_cast<int>(a)) return static_cast<T>(*v);
    } else {
      if (const T* v = std::any_cast<T>(a)) return *v;
    }
    LogParamTypeMismatch(eventType_, index, typeid(T).name(), a->type().name());
    return T{};
  }

  // An object parameter, boxed as a pointer or a Handle; null when absent, null or destroyed.
  template <class T>
  T* GetClassParam(int index) const {
    const std::any* a = At(index);
    if (!a || !a->has_value()) return nullptr;
    if (T* const* p = std::any_cast<T*>(a)) return *p;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      if (const auto* h = std::any_cast<engine::Handle<T>>(a)) return h->Get();
    }
    if (std::any_cast<std::nullptr_t>(a)) return nullptr;
    LogParamTypeMismatch(eventType_, index, typeid(T*).name(), a->type().name());
    return nullptr;
  }

 private:
  const std::any* At(int index) const {
    if (!userData_ || index < 0 || static_cast<size_t>(index) >= userData_->size()) return nullptr;
    return &(*userData_)[index];
  }

  int m_Id = 0;
  CustomEventType eventType_ = static_cast<CustomEventType>(0);
  std::optional<EventParams> userData_;
};

}  // namespace game
