#pragma once
// Reusable records (event arguments and the like): Acquire hands one out owned by a Pooled
// pointer, which clears it and gives it back to the pool when it goes. Main thread only.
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

class ReferencePool;

// Gives a record back to its pool instead of deleting it.
struct ReturnToPool {
  void operator()(IReference* reference) const;
};
template <class T>
using Pooled = std::unique_ptr<T, ReturnToPool>;

class ReferencePool {
 public:
  template <class T>
  static Pooled<T> Acquire() {
    auto& idle = Idle(typeid(T));
    ++Stats(typeid(T)).acquired;
    if (!idle.empty()) {
      IReference* r = idle.back().release();
      idle.pop_back();
      return Pooled<T>(static_cast<T*>(r));
    }
    return Pooled<T>(new T());
  }

  template <class T>
  static size_t IdleCount() { return Idle(typeid(T)).size(); }
  // Records handed out and not yet released, by type.
  template <class T>
  static long InUse() {
    const auto& s = Stats(typeid(T));
    return s.acquired - s.released;
  }

 private:
  friend struct ReturnToPool;
  static void Keep(std::unique_ptr<IReference> reference);
  struct Counts {
    long acquired = 0;
    long released = 0;
  };
  static std::vector<std::unique_ptr<IReference>>& Idle(std::type_index type);
  static Counts& Stats(std::type_index type);
};

}  // namespace fw
