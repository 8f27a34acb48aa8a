#pragma once
// The scene service: loads and unloads scene files by asset path. The result of each request comes
// as a queued framework event (load / unload success or failure) with the caller's user data.
#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/core/service_component.h"

namespace fw {

class SceneComponent : public ServiceComponent {
 public:
  ServiceOrder Order() const override { return ServiceOrder::Scene; }

  void LoadScene(const std::string& sceneAssetName, std::any userData = {});
  void UnloadScene(const std::string& sceneAssetName, std::any userData = {});

  bool SceneIsLoaded(const std::string& sceneAssetName) const { return loaded_.count(sceneAssetName) != 0; }
  bool SceneIsLoading(const std::string& sceneAssetName) const;
  // The engine's id of a loaded scene, 0 when not loaded.
  int EngineSceneId(const std::string& sceneAssetName) const;
  std::vector<std::string> GetLoadedSceneAssetNames() const;

  void Update(double elapse, double realElapse) override;

 private:
  struct Request {
    bool load;
    std::string sceneAssetName;
    std::any userData;
    uint64_t frame;  // asked in this frame; done in a later one
  };
  void Load(Request& r);
  void Unload(Request& r);

  std::vector<Request> pending_;
  std::map<std::string, int> loaded_;
};

}  // namespace fw
