/*
 * Queues initialisation requests and asset loads with the frame they were asked in and finishes
 * them from Update. Each pass sets the ready flag first, then runs deferred functions,
 * initialisation callbacks and finally the loads of earlier frames. Complete resolves the path,
 * reads the file or template and reports through the success or failure callback.
 */
#include "framework/resource/resource_component.h"

#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_file.h"
#include "framework/core/base_component.h"
#include "framework/core/content_root.h"

namespace fw {

const char* ToString(LoadResourceStatus status) {
  switch (status) {
    case LoadResourceStatus::Success: return "Success";
    case LoadResourceStatus::NotReady: return "NotReady";
    case LoadResourceStatus::NotExist: return "NotExist";
    case LoadResourceStatus::AssetError: return "AssetError";
  }
  return "?";
}

void ResourceComponent::InitResources(std::function<void()> onComplete) {
  if (resourceMode != ResourceMode::Package && !cache_) {
    FW_ERROR("resource initialisation in an updatable mode needs its cache folder");
    return;
  }
  // The first request alone fixes the frame, so asking again does not put readiness off. Asked in
  // frame 10 and again in 11, the resources are ready in the pass of frame 11.
  if (!initRequested_) initFrame_ = engine::Time::frameCount();
  initRequested_ = true;
  if (onComplete) initCallbacks_.push_back(std::move(onComplete));
}

void ResourceComponent::LoadAsset(const std::string& assetName, AssetKind kind, LoadAssetCallbacks callbacks,
                                  std::any userData) {
  pending_.push_back({assetName, kind, std::move(callbacks), std::move(userData), engine::Time::frameCount()});
}

namespace {
// In editor resource mode assets are read from the asset folders and need no initialisation.
bool EditorResources() {
  auto* base = Framework::Get<BaseComponent>();
  return base && base->editorResourceMode;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  // An empty file succeeds with an empty string, because inserting no characters sets the fail bit
  // of `ss` and not that of `in`.
  return static_cast<bool>(in) || in.eof();
}
}  // namespace

void ResourceComponent::Complete(Request& r) {
  auto fail = [&](LoadResourceStatus status, const std::string& message) {
    FW_ERROR("load asset '{}' failed: {}", r.assetName, message);
    if (r.callbacks.failure) r.callbacks.failure(r.assetName, status, message, r.userData);
  };
  if (!initialized_ && !EditorResources())
    return fail(LoadResourceStatus::NotReady, "resources are not initialised");
  std::string error;
  std::string file = ResolveAsset(r.assetName, error);
  if (file.empty()) return fail(LoadResourceStatus::NotExist, error);

  Asset asset;
  asset.kind = r.kind;
  if (r.kind == AssetKind::Template) {
    // Templates are cached by asset name, so while an entry is there the file is not parsed again,
    // though its path must still resolve. A failed parse is not cached, and the next load tries
    // again.
    auto cached = templates_.find(r.assetName);
    if (cached != templates_.end()) {
      asset.templ = cached->second;
    } else {
      std::unique_ptr<engine::GameObject> tree = engine::SceneLoader::LoadTemplateFile(file, error);
      if (!tree) return fail(LoadResourceStatus::AssetError, error);
      asset.templ = std::shared_ptr<engine::GameObject>(std::move(tree));
      templates_[r.assetName] = asset.templ;
    }
  } else {
    auto bytes = std::make_shared<std::string>();
    if (!ReadFile(file, *bytes)) return fail(LoadResourceStatus::NotExist, "cannot read file '" + file + "'");
    asset.data = std::move(bytes);
  }
  // The duration is reported as zero; it is not measured.
  if (r.callbacks.success) r.callbacks.success(r.assetName, asset, 0.0, r.userData);
}

void ResourceComponent::Update(double, double) {
  uint64_t now = engine::Time::frameCount();
  if (initRequested_ && !initialized_ && initFrame_ < now) {
    initialized_ = true;
    FW_INFO("packaged resources are ready");
  }
  if (!later_.empty()) {
    // The vector is emptied before the functions run, so one that adds to later_ does not disturb
    // this loop and its addition waits for the next pass. The initialisation callbacks below are
    // handled the same way.
    auto batch = std::move(later_);
    later_.clear();
    for (auto& fn : batch) fn();
  }
  if (initialized_ && !initCallbacks_.empty()) {
    auto callbacks = std::move(initCallbacks_);
    initCallbacks_.clear();
    for (auto& cb : callbacks) cb();
  }
  // Only what was asked in earlier frames; the rest (and loads asked from a completion) wait.
  std::vector<Request> batch;
  std::vector<Request> later;
  // In frame 20, a request from frame 19 goes into the batch and one from frame 20 stays. Both
  // groups keep the order of asking.
  for (Request& r : pending_) (r.frame < now ? batch : later).push_back(std::move(r));
  // The queue must be replaced before any Complete runs: a callback may call LoadAsset, which then
  // appends to the new queue and not to the list being walked.
  pending_ = std::move(later);
  for (Request& r : batch) Complete(r);
}

}  // namespace fw
