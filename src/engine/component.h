#pragma once
// The base of every behaviour attached to a GameObject, with its lifecycle callbacks.
#include <cstdint>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  Component();
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  // Runs OnEnable / OnDisable synchronously when the change takes effect.
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return !IsAlive(); }

  template <class T, class G = GameObject>
  T* GetComponent() const {
    return static_cast<G*>(gameObject_)->template GetComponent<T>();
  }

  // Lifecycle. Awake once when first active in the hierarchy; OnEnable/OnDisable on every switch;
  // Start once before the first Update or FixedUpdate; OnDestroy only for components that woke.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  // Lower runs earlier in Update/FixedUpdate/LateUpdate; read when the component is enabled.
  virtual int ExecutionOrder() const { return 0; }

  // Routines hosted here stop when this component is disabled, deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }
  uint64_t CreationSeq() const { return creationSeq_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend struct LifecycleAccess;
  friend class Instantiator;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  uint64_t creationSeq_ = 0;
};

}  // namespace engine

#include "engine/game_object.h"
