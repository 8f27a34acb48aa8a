#pragma once
// The frame loop, its clocks, the loaded scenes and the lists of live components.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/host/host_inbox.h"
#include "engine/main_thread_queue.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class Physics;
class RoutineRunner;
class HostBridge;
class NavMesh;

struct SceneData {
  int id = 0;
  std::string name;
  std::string path;
  bool persistent = false;
  std::vector<std::unique_ptr<GameObject>> roots;
};

class Engine {
 public:
  static constexpr double kMaxFrameStep = 1.0 / 3.0;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine everything static (Time, GameObject::Find, Destroy...) talks to: the most recently
  // constructed one still alive.
  static Engine& Current();
  static bool HasCurrent();

  // One frame (see the contract: clamp, Start, fixed steps, host messages, Update, routines,
  // LateUpdate, end of frame).
  void Frame(double realDt);
  // Test driver: `frames` frames of `realDt` each.
  void RunFrames(int frames, double realDt);
  // Runs frames of `realDt` until `seconds` of real time have passed.
  void RunSeconds(double seconds, double realDt = 1.0 / 60.0);

  // Clocks (seconds, double so they never stall in long sessions).
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double fixedTime() const { return fixedTime_; }
  double fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(double dt) { fixedDeltaTime_ = dt; }
  double timeScale() const { return timeScale_; }
  void SetTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }
  uint64_t frameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  // Scenes. Scene 1 ("Boot") exists from the start, persistent and active.
  SceneData& CreateScene(const std::string& name, bool persistent = false);
  SceneData* GetScene(int id);
  SceneData* FindScene(const std::string& name);
  const std::vector<std::unique_ptr<SceneData>>& scenes() const { return scenes_; }
  int activeSceneId() const { return activeScene_; }
  void SetActiveScene(int id);
  // Destroys every object of the scene at once (disable and destroy handlers run) and removes it.
  void UnloadScene(int id);
  // Takes ownership of a detached root and makes it a live root of the scene (lifecycle runs).
  GameObject* AddRoot(std::unique_ptr<GameObject> root, int sceneId);
  // Several roots at once: all are in the scene before the first one wakes.
  void AddRoots(std::vector<std::unique_ptr<GameObject>> roots, int sceneId);

  // Destroy: marked at once, freed at the end of the frame. Immediate: freed now.
  void Destroy(GameObject* obj);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* obj);

  // Shared services.
  Physics& physics() { return *physics_; }
  RoutineRunner& routines() { return *routines_; }
  MainThreadQueue& mainQueue() { return mainQueue_; }
  // The phone's host (or its stand-in); messages from it are delivered at frame step 4.
  HostInbox& hostInbox() { return hostInbox_; }
  HostBridge* host() const { return host_; }
  void SetHost(HostBridge* host) { host_ = host; }
  std::mt19937& random() { return random_; }
  // The walkable mesh agents path on and the test switch for straight-line agents (see
  // nav/navigation.h); each engine has its own, so a later engine never walks an earlier mesh.
  struct NavigationState {
    std::shared_ptr<const NavMesh> mesh;
    bool straightLineAgents = false;
  };
  NavigationState& navigation() { return navigation_; }
  void Seed(uint32_t seed) { random_.seed(seed); }

  // Wall clock (UTC seconds and the local hour), replaceable so runs can be replayed.
  std::function<int64_t()> utcSeconds;
  std::function<int()> localHour;

  // Hooks run at fixed points of the frame by services outside the engine (tweens, renderer).
  using FrameHook = std::function<void(double scaledDt, double realDt)>;
  int AddLateHook(FrameHook hook);    // after LateUpdate
  int AddRenderHook(FrameHook hook);  // last
  void RemoveHook(int id);

  // Application lifecycle, broadcast to every live component.
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // Screen size used by cameras and widgets (pixels).
  int screenWidth = 960;
  int screenHeight = 540;

  // Internal bookkeeping used by GameObject / Component.
  void OnComponentLive(Component* c);
  void OnComponentDead(Component* c);
  uint64_t NextCreationSeq() { return ++creationSeq_; }
  void ForEachRootInOrder(const std::function<bool(GameObject&)>& fn) const;

 private:
  void RunStarts();
  void RunFixedSteps();
  void ForEachLive(const std::function<void(Component&)>& fn, bool requireStarted);
  void CompactLive();
  void FlushDestroys();
  void FreeObject(GameObject* obj);
  std::unique_ptr<GameObject> DetachFromOwner(GameObject* obj);

  double time_ = 0, unscaledTime_ = 0, deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double fixedTime_ = 0, fixedDeltaTime_ = 0.02, timeScale_ = 1;
  uint64_t frameCount_ = 0;
  uint64_t creationSeq_ = 0;
  bool inFixedStep_ = false;
  int iterating_ = 0;

  std::vector<std::unique_ptr<SceneData>> scenes_;
  int nextSceneId_ = 1;
  int activeScene_ = 1;

  // Live (enabled, active) components by execution order, then activation order.
  std::map<int, std::vector<Component*>> live_;
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;

  std::unique_ptr<Physics> physics_;
  std::unique_ptr<RoutineRunner> routines_;
  MainThreadQueue mainQueue_;
  HostInbox hostInbox_;
  HostBridge* host_ = nullptr;
  std::mt19937 random_{12345};
  NavigationState navigation_;

  struct Hook { int id; FrameHook fn; };
  std::vector<Hook> lateHooks_, renderHooks_;
  int nextHookId_ = 1;

  Engine* previous_ = nullptr;
};

// Static views of the current engine's clocks.
struct Time {
  static double time();
  static double unscaledTime();
  static double deltaTime();
  static double unscaledDeltaTime();
  static double fixedDeltaTime();
  static double timeScale();
  static void SetTimeScale(double s);
  static uint64_t frameCount();
};

// Game random source on the current engine (seedable).
struct Random {
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]
};

void Destroy(GameObject* obj);
void Destroy(Component* c);
void DestroyImmediate(GameObject* obj);
// Deep copy of an object tree, references inside it pointing into the copy. The copy keeps the
// source's name and active flag; with no parent it becomes a root of the active scene.
GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent = nullptr);

}  // namespace engine
