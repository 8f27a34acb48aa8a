#pragma once
// The resource service: package mode initialisation and asynchronous loads of templates, texts,
// sprites, textures and sounds from the content folder. A load always completes on a later frame
// (in this service's pass), on the main thread, with the caller's user data.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "framework/core/service_component.h"

namespace fw {

enum class ResourceMode : int { Unspecified = 0, Package = 1, Updatable = 2, UpdatableWhilePlaying = 3 };
enum class AssetKind : int { Template, Text, Sprite, Texture, Sound };
enum class LoadResourceStatus : int { Success, NotReady, NotExist, AssetError };
const char* ToString(LoadResourceStatus status);

struct Asset {
  AssetKind kind = AssetKind::Text;
  // Templates: the detached tree (shared by every load of the path). Other kinds: the file's bytes.
  std::shared_ptr<engine::GameObject> templ;
  std::shared_ptr<const std::string> data;
};

struct LoadAssetCallbacks {
  std::function<void(const std::string& assetName, const Asset& asset, double duration, const std::any& userData)>
      success;
  std::function<void(const std::string& assetName, LoadResourceStatus status, const std::string& errorMessage,
                      const std::any& userData)>
      failure;
};

class ResourceComponent : public ServiceComponent {
 public:
  ServiceOrder Order() const override { return ServiceOrder::Resource; }

  ResourceMode resourceMode = ResourceMode::Package;
  ResourceMode ResourceModeValue() const { return resourceMode; }

  // Package mode: the packaged resources become ready in the next pass, then `onComplete` runs
  // (once per request). Other modes are not built: the request is refused with an error.
  void InitResources(std::function<void()> onComplete);
  bool IsInitialized() const { return initialized_; }

  const std::string& CurrentVariant() const { return variant_; }
  void SetCurrentVariant(std::string variant) { variant_ = std::move(variant); }

  // `assetName` is an asset path ("Assets/GameAssets/..."). Refused (NotReady, a later frame) before
  // the resources are initialised, except in the base service's editor resource mode.
  void LoadAsset(const std::string& assetName, AssetKind kind, LoadAssetCallbacks callbacks, std::any userData = {});
  size_t PendingLoads() const { return pending_.size(); }

  void Update(double elapse, double realElapse) override;

 private:
  struct Request {
    std::string assetName;
    AssetKind kind;
    LoadAssetCallbacks callbacks;
    std::any userData;
    uint64_t frame;  // asked in this frame; completes in a later one
  };
  void Complete(Request& r);

  bool initialized_ = false;
  bool initRequested_ = false;
  uint64_t initFrame_ = 0;
  std::vector<std::function<void()>> initCallbacks_;
  std::string variant_;
  std::vector<Request> pending_;
  std::map<std::string, std::shared_ptr<engine::GameObject>> templates_;
};

}  // namespace fw
