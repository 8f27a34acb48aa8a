#pragma once
// Reusable records (event arguments and the like): taken with Acquire, given back with Release,
// which clears them. Main thread only.
#include <cstddef>
#include <memory>
#include <typeindex>
#include <vector>

namespace fw {

class IReference {
 public:
  virtual ~IReference() = default;
  virtual void Clear() = 0;
};

class ReferencePool {
 public:
  template <class T>
  static T* Acquire() {
    auto& idle = Idle(typeid(T));
    ++Stats(typeid(T)).acquired;
    if (!idle.empty()) {
      IReference* r = idle.back().release();
      idle.pop_back();
      return static_cast<T*>(r);
    }
    return new T();
  }
  // Clears the record and keeps it for the next Acquire of its type. Null is ignored.
  static void Release(IReference* reference);

  template <class T>
  static size_t IdleCount() { return Idle(typeid(T)).size(); }
  // Records handed out and not yet released, by type.
  template <class T>
  static long InUse() {
    const auto& s = Stats(typeid(T));
    return s.acquired - s.released;
  }

 private:
  struct Counts {
    long acquired = 0;
    long released = 0;
  };
  static std::vector<std::unique_ptr<IReference>>& Idle(std::type_index type);
  static Counts& Stats(std::type_index type);
};

}  // namespace fw
