/*
 * Carries out scene loads and unloads in a later frame than the one that asked for them. LoadScene
 * and UnloadScene put a request stamped with the frame number into one shared queue, and Update
 * runs those from earlier frames in the order they were made. Load and Unload keep the map from
 * asset name to engine id in step with the engine. They report their outcome through Notify, which
 * passes the caller's user data on in an event.
 */
#include "framework/scene/scene_component.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_file.h"
#include "framework/core/content_root.h"
#include "framework/core/framework.h"
#include "framework/event/event_component.h"
#include "framework/event/framework_events.h"

namespace fw {

namespace {
// Fills a pooled event of type Args and hands it over with the user data. Args must have the four
// fields set below. Without an event service the outcome is logged and the user data dropped.
template <class Args>
void Notify(const std::string& name, int sceneId, const std::string& error, std::any userData) {
  auto* events = Framework::Get<EventComponent>();
  if (!events) {
    FW_ERROR("scene '{}': no event service to report to", name);
    return;
  }
  auto e = ReferencePool::Acquire<Args>();
  e->sceneAssetName = name;
  e->sceneId = sceneId;
  e->errorMessage = error;
  e->userData = std::move(userData);
  events->Fire(nullptr, std::move(e));
}
}  // namespace

void SceneComponent::LoadScene(const std::string& sceneAssetName, std::any userData) {
  pending_.push_back({true, sceneAssetName, std::move(userData), engine::Time::frameCount()});
}

void SceneComponent::UnloadScene(const std::string& sceneAssetName, std::any userData) {
  pending_.push_back({false, sceneAssetName, std::move(userData), engine::Time::frameCount()});
}

// True while a load request waits in the queue. Update takes a request out before running it, so
// this no longer counts the one being carried out.
bool SceneComponent::SceneIsLoading(const std::string& sceneAssetName) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const Request& r) { return r.load && r.sceneAssetName == sceneAssetName; });
}

int SceneComponent::EngineSceneId(const std::string& sceneAssetName) const {
  auto it = loaded_.find(sceneAssetName);
  return it == loaded_.end() ? 0 : it->second;
}

// The names come out sorted, as the map is ordered by them.
std::vector<std::string> SceneComponent::GetLoadedSceneAssetNames() const {
  std::vector<std::string> names;
  for (auto& [name, id] : loaded_) names.push_back(name);
  return names;
}

void SceneComponent::Load(Request& r) {
  std::string error;
  // Checked when the request runs, not when it is made: of two queued loads of one scene, the
  // second fails here if the first succeeded.
  if (SceneIsLoaded(r.sceneAssetName)) error = "scene is already loaded";
  std::string file = error.empty() ? ResolveAssetPath(r.sceneAssetName, error) : "";
  int id = 0;
  if (error.empty()) id = engine::SceneLoader::LoadSceneFile(engine::Engine::Current(), file, false, error);
  // An id of 0 stands for failure throughout, whether the scene was loaded already, its path did
  // not resolve or the loader refused it.
  if (id == 0) {
    if (error.empty()) error = "the scene file did not load";
    FW_ERROR("load scene '{}' failed: {}", r.sceneAssetName, error);
    Notify<LoadSceneFailureEventArgs>(r.sceneAssetName, 0, error, std::move(r.userData));
    return;
  }
  // Recorded before the event is sent, so that SceneIsLoaded already agrees with it.
  loaded_[r.sceneAssetName] = id;
  Notify<LoadSceneSuccessEventArgs>(r.sceneAssetName, id, "", std::move(r.userData));
}

void SceneComponent::Unload(Request& r) {
  auto it = loaded_.find(r.sceneAssetName);
  if (it == loaded_.end()) {
    FW_ERROR("unload scene '{}' failed: scene is not loaded", r.sceneAssetName);
    Notify<UnloadSceneFailureEventArgs>(r.sceneAssetName, 0, "scene is not loaded", std::move(r.userData));
    return;
  }
  // The id is copied first because erase invalidates the iterator.
  int id = it->second;
  loaded_.erase(it);
  engine::Engine::Current().UnloadScene(id);
  Notify<UnloadSceneSuccessEventArgs>(r.sceneAssetName, id, "", std::move(r.userData));
}

void SceneComponent::Update(double, double) {
  uint64_t now = engine::Time::frameCount();
  std::vector<Request> batch;
  std::vector<Request> later;
  // A request made in frame 10 stays queued if Update runs later in frame 10, and is carried out
  // in frame 11.
  for (Request& r : pending_) (r.frame < now ? batch : later).push_back(std::move(r));
  // The queue is replaced before the batch runs, so a request made during a load or unload goes to
  // `pending_` and does not disturb the loop over `batch`.
  pending_ = std::move(later);
  for (Request& r : batch) r.load ? Load(r) : Unload(r);
}

}  // namespace fw
