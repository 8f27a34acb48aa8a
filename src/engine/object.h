#pragma once
// Identity shared by game objects and components, and the weak Handle that tests it.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;
struct LifecycleAccess;

// Lives as long as any handle to the object; `alive` drops the moment the object is destroyed.
struct ObjectLife {
  Object* object = nullptr;
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<ObjectLife>(ObjectLife{this, true})) {}
  // A copy is a new object with its own identity.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { life_->alive = false; life_->object = nullptr; }

  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }

 protected:
  friend struct LifecycleAccess;
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<ObjectLife> life_;
};

// A weak reference to an object or component. Reads null once its target is destroyed, so anything
// that can outlive what it points at holds one of these and tests it before use.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->Life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True for a handle that was set and whose target has since been destroyed.
  bool Expired() const { return life_ && !life_->alive; }
  void Reset() { life_.reset(); ptr_ = nullptr; }

  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  std::shared_ptr<ObjectLife> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
