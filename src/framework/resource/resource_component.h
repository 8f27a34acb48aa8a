#pragma once
// The resource service: package mode initialisation and asynchronous loads of templates, texts,
// sprites, textures and sounds from the content folder. A load always completes on a later frame
// (in this service's pass), on the main thread, with the caller's user data.
#include <any>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "framework/core/service_component.h"

namespace engine {
class HttpClient;
}

namespace fw {

class ResourceCache;
struct VersionListEntry;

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

// Where an updatable mode keeps its downloads and what it trusts.
struct UpdatableSettings {
  std::filesystem::path cacheFolder;   // under the data folder
  int internalGameVersion = 0;         // the build's; sets made for another are removed
  std::string caFile;                  // roots for the update host; empty: the system's
  std::chrono::milliseconds timeout{5000};
};

enum class CheckVersionListResult { Updated, NeedUpdateVersionList };

struct UpdateVersionListCallbacks {
  std::function<void()> success;
  std::function<void(const std::string& error)> failure;
};

struct UpdateResourceCallbacks {
  std::function<void(const std::string& name, std::int64_t compressedLength)> start;
  std::function<void(const std::string& name, std::int64_t currentLength)> changed;
  std::function<void(const std::string& name, std::int64_t length, std::int64_t compressedLength)> success;
  std::function<void(const std::string& name, int retryCount, bool willRetry, const std::string& error)> failure;
  std::function<void(bool result)> complete;
};

class ResourceComponent : public ServiceComponent {
 public:
  static constexpr int kUpdateRetries = 2;

  ResourceComponent();
  ~ResourceComponent() override;
  ServiceOrder Order() const override { return ServiceOrder::Resource; }

  ResourceMode resourceMode = ResourceMode::Package;
  ResourceMode ResourceModeValue() const { return resourceMode; }

  // The packaged resources, and in an updatable mode the active downloaded set (each of its files
  // checked), become ready in the next pass, then `onComplete` runs (once per request). An
  // updatable mode needs SetUpdatable first.
  void InitResources(std::function<void()> onComplete);

  // --- Updatable modes ---------------------------------------------------------------------------
  // Every result below reaches its callback on the main thread in a later frame.
  void SetUpdatable(UpdatableSettings settings);
  // False (logged) for anything but an https address.
  bool SetUpdatePrefixUri(const std::string& uri);
  const std::string& UpdatePrefixUri() const { return updatePrefixUri_; }
  // The list the resources are being brought to: pending, else active; 0 without one.
  int InternalResourceVersion() const;
  CheckVersionListResult CheckVersionList(int latestInternalResourceVersion);
  // Fetches the list from the update prefix and keeps it as pending once its length and CRC-32
  // match and every name and figure in it passes. Nothing is compressed: compressed figures unlike
  // the plain ones refuse the list.
  void UpdateVersionList(int versionListLength, int versionListHashCode, int versionListCompressedLength,
                         int versionListCompressedHashCode, UpdateVersionListCallbacks callbacks);
  // Checks the files already here against the pending list; false when some had to be removed.
  void VerifyResources(std::function<void(bool result)> complete);
  void CheckResources(std::function<void(int updateCount, std::int64_t updateTotalCompressedLength)> complete);
  // Fetches every missing file (each retried kUpdateRetries times); when all have arrived the
  // pending list becomes the active set.
  void UpdateResources(UpdateResourceCallbacks callbacks);
  bool IsUpdating() const { return updating_ != nullptr; }
  // Stops a running update: what has arrived and checked stays, the active set is left as it is.
  void CancelUpdate();

  // The file an asset path is read from: the active downloaded set's, else the content folder's;
  // "" with `error` set for a refused path.
  std::string ResolveAsset(const std::string& assetPath, std::string& error) const;
  void Shutdown() override;
  void OnDestroy() override;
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
  struct Updating;
  void Later(std::function<void()> fn);
  engine::HttpClient& Http();
  void FetchNext();
  void OnFetched(const VersionListEntry& entry, bool ok, const std::string& error);
  void FinishUpdate(bool result);

  UpdatableSettings updatable_;
  std::unique_ptr<ResourceCache> cache_;
  std::unique_ptr<engine::HttpClient> http_;
  std::string updatePrefixUri_;
  std::unique_ptr<Updating> updating_;
  std::vector<std::function<void()>> later_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  bool initialized_ = false;
  bool initRequested_ = false;
  uint64_t initFrame_ = 0;
  std::vector<std::function<void()>> initCallbacks_;
  std::string variant_;
  std::vector<Request> pending_;
  std::map<std::string, std::shared_ptr<engine::GameObject>> templates_;
};

}  // namespace fw
