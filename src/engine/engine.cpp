/*
 * Drives the engine's frame: Frame advances the clocks, then runs starts, fixed steps, queued
 * work, host messages, updates, routines and hooks in a fixed order. Components enter through
 * OnComponentLive and leave through OnComponentDead, which maintain the lists those passes walk.
 * Scenes own root objects and objects own their children, so the live and pending lists hold plain
 * pointers that must be gone before the memory is. Destroy only marks and queues; FlushDestroys
 * frees the queue late in the frame, while DestroyImmediate frees on the spot.
 */
#include "engine/engine.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/game_object.h"
#include "engine/host/host_bridge.h"
#include "engine/instantiate.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/physics/physics.h"
#include "engine/routine_runner.h"

namespace engine {

namespace {
// Engines nest like a stack: each keeps the one before it in previous_ and puts it back when
// destroyed, so they must be destroyed in the reverse order of construction.
Engine* g_current = nullptr;
}

Engine::Engine() : physics_(std::make_unique<Physics>()), routines_(std::make_unique<RoutineRunner>()) {
  previous_ = g_current;
  g_current = this;
  utcSeconds = [] {
    return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count());
  };
  localHour = [] {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_hour;
  };
  // Gets id 1 because nextSceneId_ starts there, which matches the initial activeScene_, so
  // AddRoot has a scene to fall back on from the start.
  CreateScene("Boot", true);
}

Engine::~Engine() {
  // Scenes go in reverse load order; their handlers run while the engine is still current.
  while (!scenes_.empty()) UnloadScene(scenes_.back()->id);
  routines_.reset();
  g_current = previous_;
}

// Dereferences without a test, so code that may run with no engine asks HasCurrent() first, as the
// GameObject constructor does.
Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::Frame(double realDt) {
  realDt = std::clamp(realDt, 0.0, kMaxFrameStep);
  // Clamped a second time after scaling: a 0.1 s frame at time scale 4 would be 0.4 s but is cut
  // to a third of a second, which bounds the fixed steps one frame can demand.
  double scaledDt = std::min(realDt * timeScale_, kMaxFrameStep);
  ++frameCount_;
  unscaledDeltaTime_ = realDt;
  deltaTime_ = scaledDt;
  unscaledTime_ += realDt;
  time_ += scaledDt;

  RunStarts();
  RunFixedSteps();
  mainQueue_.Drain();
  if (host_) host_->Tick();
  hostInbox_.Deliver();
  ForEachLive([](Component& c) { c.Update(); }, true);
  routines_->ResumeFrameWaits();
  ForEachLive([](Component& c) { c.LateUpdate(); }, true);
  for (size_t i = 0; i < lateHooks_.size(); ++i) lateHooks_[i].fn(scaledDt, realDt);
  routines_->ResumeEndOfFrame();
  // Late hooks and end-of-frame routines run before queued objects are freed, render hooks after.
  // Something destroyed from a render hook therefore stays queued until the next frame's flush.
  FlushDestroys();
  for (size_t i = 0; i < renderHooks_.size(); ++i) renderHooks_[i].fn(scaledDt, realDt);
}

void Engine::RunFrames(int frames, double realDt) {
  for (int i = 0; i < frames; ++i) Frame(realDt);
}

// The last frame is shortened to fit: 1 s in steps of 0.3 runs 0.3, 0.3, 0.3 and 0.1. The 1e-9
// tolerance prevents an extra sliver of a frame caused by rounding. realDt must be above zero for
// the loop to end.
void Engine::RunSeconds(double seconds, double realDt) {
  double elapsed = 0;
  while (elapsed + 1e-9 < seconds) {
    double dt = std::min(realDt, seconds - elapsed);
    Frame(dt);
    elapsed += dt;
  }
}

void Engine::RunStarts() {
  std::vector<Component*> batch;
  // Swapped out so that components going live during a Start collect in an empty list and wait for
  // the next frame.
  batch.swap(pendingStart_);
  // Start follows creation order, not execution order or activation order; equal numbers keep the
  // order in which they were queued.
  std::stable_sort(batch.begin(), batch.end(),
                   [](Component* a, Component* b) { return a->creationSeq_ < b->creationSeq_; });
  for (Component* c : batch) {
    // An earlier Start in this batch may have disabled or destroyed this one.
    if (!c->live_ || c->started_ || !c->IsAlive()) continue;
    // Set before the call, so a component that is disabled and enabled again inside its own Start
    // is not queued for a second one.
    c->started_ = true;
    c->Start();
  }
}

// fixedTime_ trails time_ and carries the remainder over: at time 0.05 with a step of 0.02, two
// steps run and 0.01 waits for later frames. The tolerance keeps rounding from delaying a step
// that is due. The step must be positive, or the loop would not end.
void Engine::RunFixedSteps() {
  // Steps of fixedDeltaTime of scaled time, as many as fit up to the current time.
  while (fixedTime_ + fixedDeltaTime_ <= time_ + 1e-9) {
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    ForEachLive([](Component& c) { c.FixedUpdate(); }, true);
    physics_->Step(fixedDeltaTime_);
    inFixedStep_ = false;
  }
}

// Visits components by ascending execution order, then activation order. iterating_ counts nested
// passes; while it is above zero, OnComponentDead blanks entries instead of erasing them, so
// indices held by outer passes stay right, and the outermost pass compacts the lists at the end.
void Engine::ForEachLive(const std::function<void(Component&)>& fn, bool requireStarted) {
  ++iterating_;
  for (auto& [order, list] : live_) {
    size_t n = list.size();  // components that go live during the pass wait for their Start
    for (size_t i = 0; i < n; ++i) {
      // Read by index each time because a handler may append to this list and move its storage.
      Component* c = list[i];
      if (!c || !c->IsAlive() || !c->live_) continue;
      if (requireStarted && !c->started_) continue;
      fn(*c);
    }
  }
  --iterating_;
  if (iterating_ == 0) CompactLive();
}

void Engine::CompactLive() {
  for (auto& [order, list] : live_) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

// A component that is enabled again goes to the back of its execution-order list, and it is not
// queued for Start if that already ran.
void Engine::OnComponentLive(Component* c) {
  live_[c->ExecutionOrder()].push_back(c);
  physics_->OnComponentLive(*c);
  if (!c->started_) pendingStart_.push_back(c);
}

void Engine::OnComponentDead(Component* c) {
  for (auto& [order, list] : live_) {
    auto it = std::find(list.begin(), list.end(), c);
    if (it == list.end()) continue;
    if (iterating_ > 0)
      *it = nullptr;
    else
      list.erase(it);
    break;
  }
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
  physics_->OnComponentDead(*c);
  if (routines_) routines_->StopAll(c);
}

// Each scene is allocated separately, so the returned reference survives growth of scenes_ and
// lasts until that scene is unloaded. Ids only count up from 1, leaving 0 to mean no scene.
SceneData& Engine::CreateScene(const std::string& name, bool persistent) {
  auto s = std::make_unique<SceneData>();
  s->id = nextSceneId_++;
  s->name = name;
  s->persistent = persistent;
  scenes_.push_back(std::move(s));
  return *scenes_.back();
}

SceneData* Engine::GetScene(int id) {
  for (auto& s : scenes_)
    if (s->id == id) return s.get();
  return nullptr;
}

SceneData* Engine::FindScene(const std::string& name) {
  for (auto& s : scenes_)
    if (s->name == name) return s.get();
  return nullptr;
}

void Engine::SetActiveScene(int id) {
  if (GetScene(id)) activeScene_ = id;
}

void Engine::UnloadScene(int id) {
  SceneData* s = GetScene(id);
  if (!s) return;
  // Roots may be added while handlers run; keep tearing down until the scene is empty.
  while (!s->roots.empty()) {
    GameObject* root = s->roots.back().get();
    DestroyImmediate(root);
    // Looked up again because a handler may have unloaded this very scene, leaving the old pointer
    // dangling.
    s = GetScene(id);
    if (!s) return;
  }
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p->id == id; });
  scenes_.erase(it);
  if (activeScene_ == id) activeScene_ = scenes_.empty() ? 0 : scenes_.front()->id;
}

// An unknown scene id falls back to the active scene. The scene id and template flag must be set
// before activeInHierarchy is asked, since it is false for scene 0 and for templates; the root is
// also in the list before its handlers run, so they can find it.
GameObject* Engine::AddRoot(std::unique_ptr<GameObject> root, int sceneId) {
  SceneData* s = GetScene(sceneId);
  if (!s) s = GetScene(activeScene_);
  GameObject* raw = root.get();
  raw->isTemplate_ = false;
  raw->sceneId_ = s->id;
  raw->transform_->parent_ = nullptr;
  s->roots.push_back(std::move(root));
  if (raw->activeInHierarchy()) lifecycle::Activate(*raw);
  return raw;
}

void Engine::AddRoots(std::vector<std::unique_ptr<GameObject>> roots, int sceneId) {
  SceneData* s = GetScene(sceneId);
  if (!s) s = GetScene(activeScene_);
  // Handles rather than raw pointers, because waking one root may destroy another that is still to
  // come.
  std::vector<Handle<GameObject>> added;
  for (auto& r : roots) {
    r->isTemplate_ = false;
    r->sceneId_ = s->id;
    r->transform_->parent_ = nullptr;
    added.emplace_back(r.get());
    s->roots.push_back(std::move(r));
  }
  for (auto& h : added)
    if (h && h->activeInHierarchy()) lifecycle::Activate(*h);
}

void Engine::ForEachRootInOrder(const std::function<bool(GameObject&)>& fn) const {
  for (auto& s : scenes_)
    for (size_t i = 0; i < s->roots.size(); ++i)
      if (!fn(*s->roots[i])) return;
}

void Engine::Destroy(GameObject* obj) {
  if (!obj || obj->destroyQueued_ || !obj->IsAlive()) return;
  obj->destroyQueued_ = true;
  lifecycle::MarkSubtreeDead(*obj);
  pendingDestroy_.push_back(obj);
}

void Engine::Destroy(Component* c) {
  if (!c || !c->IsAlive()) return;
  // Every object keeps a raw transform_ pointer that is used without a null test, so the Transform
  // has to live as long as its object.
  if (dynamic_cast<Transform*>(c)) {
    LOG_ERROR("a Transform cannot be destroyed; destroy its GameObject instead");
    return;
  }
  // The component stays in its object's list until FlushDestroys; meanwhile GetComponent skips it
  // because it is no longer alive.
  pendingComponentDestroy_.push_back(c);
  c->MarkDead();
}

// The parent is tried first because sceneId_ only counts on roots. A detached tree with scene id 0
// is in neither list and gives null, in which case FreeObject tears it down but frees nothing.
std::unique_ptr<GameObject> Engine::DetachFromOwner(GameObject* obj) {
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (obj->transform_->parent_) {
    list = &obj->transform_->parent_->gameObject().children_;
  } else if (SceneData* s = GetScene(obj->sceneId_)) {
    list = &s->roots;
  }
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == obj; });
  if (it == list->end()) return nullptr;
  auto owned = std::move(*it);
  list->erase(it);
  return owned;
}

// Teardown comes first so handlers still see the object in its place in the hierarchy; it then
// leaves its owner's list before its destructor runs.
void Engine::FreeObject(GameObject* obj) {
  lifecycle::TearDown(*obj);
  auto owned = DetachFromOwner(obj);
  owned.reset();
}

// The queues are purged before freeing because the test reads the queued objects' transforms, and
// FlushDestroys would otherwise follow pointers to freed memory.
void Engine::DestroyImmediate(GameObject* obj) {
  if (!obj) return;
  // Anything queued inside this subtree is freed with it.
  pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                       [&](GameObject* g) { return g->transform().IsChildOf(obj->transform()); }),
                        pendingDestroy_.end());
  pendingComponentDestroy_.erase(
      std::remove_if(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(),
                     [&](Component* c) { return c->transform().IsChildOf(obj->transform()); }),
      pendingComponentDestroy_.end());
  FreeObject(obj);
}

void Engine::FlushDestroys() {
  // Repeats because teardown handlers may queue further destroys, which are then freed in the same
  // frame.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pendingComponentDestroy_);
    for (Component* c : comps) {
      GameObject& g = c->gameObject();
      if (g.destroyQueued_) continue;  // goes with its object
      auto& list = g.components_;
      auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
      if (it == list.end()) continue;
      lifecycle::TearDownComponent(*c);
      it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    std::vector<GameObject*> objs;
    objs.swap(pendingDestroy_);
    // Only the topmost queued objects: their children go with them.
    std::vector<GameObject*> tops;
    // If a parent and its child are both queued, the child finds the parent's flag and is left
    // out; freeing the parent already deletes it, so a separate free would touch dead memory.
    for (GameObject* g : objs) {
      bool covered = false;
      for (GameObject* p = g->ParentObject(); p; p = p->ParentObject())
        if (p->destroyQueued_) { covered = true; break; }
      if (!covered) tops.push_back(g);
    }
    for (GameObject* g : tops) FreeObject(g);
  }
}

int Engine::AddLateHook(FrameHook hook) {
  lateHooks_.push_back({nextHookId_, std::move(hook)});
  return nextHookId_++;
}

int Engine::AddRenderHook(FrameHook hook) {
  renderHooks_.push_back({nextHookId_, std::move(hook)});
  return nextHookId_++;
}

// Both lists draw ids from one counter, so an id matches at most one hook and the caller need not
// say which kind it is.
void Engine::RemoveHook(int id) {
  for (auto* v : {&lateHooks_, &renderHooks_})
    v->erase(std::remove_if(v->begin(), v->end(), [&](const Hook& h) { return h.id == id; }), v->end());
}

// Passes false so that components still waiting for their Start are told as well.
void Engine::SendApplicationPause(bool paused) {
  ForEachLive([&](Component& c) { c.OnApplicationPause(paused); }, false);
}

void Engine::SendApplicationQuit() {
  ForEachLive([](Component& c) { c.OnApplicationQuit(); }, false);
}

double Time::time() { return Engine::Current().time(); }
double Time::unscaledTime() { return Engine::Current().unscaledTime(); }
double Time::deltaTime() { return Engine::Current().deltaTime(); }
double Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
double Time::fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
double Time::timeScale() { return Engine::Current().timeScale(); }
void Time::SetTimeScale(double s) { Engine::Current().SetTimeScale(s); }
uint64_t Time::frameCount() { return Engine::Current().frameCount(); }

// The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2. An empty
// or reversed range returns the minimum without advancing the generator.
int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine::Current().random());
}
float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Engine::Current().random());
}
float Random::Value() { return Range(0.0f, 1.0f); }

void Destroy(GameObject* obj) { Engine::Current().Destroy(obj); }
void Destroy(Component* c) { Engine::Current().Destroy(c); }
void DestroyImmediate(GameObject* obj) { Engine::Current().DestroyImmediate(obj); }

}  // namespace engine
