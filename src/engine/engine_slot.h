#pragma once
// One instance of a service per live Engine, made on first use and freed with the engine.
//
// The instance is owned by a frame hook of the engine, so it dies with the engine's hook list; a
// later engine at the same address finds the old slot expired and gets a fresh instance.
#include <memory>
#include <unordered_map>

#include "engine/engine.h"

namespace engine {

enum class SlotHook { Late, Render };

// T needs a constructor taking Engine& and a method `void OnFrameHook(double scaledDt, double realDt)`.
template <class T, SlotHook Where>
T& EngineSlot(Engine& engine) {
  static std::unordered_map<Engine*, std::weak_ptr<T>> slots;
  std::weak_ptr<T>& slot = slots[&engine];
  if (auto live = slot.lock()) return *live;
  auto made = std::make_shared<T>(engine);
  slot = made;
  auto hook = [made](double scaledDt, double realDt) { made->OnFrameHook(scaledDt, realDt); };
  if constexpr (Where == SlotHook::Late) engine.AddLateHook(hook);
  else engine.AddRenderHook(hook);
  return *made;
}

}  // namespace engine
