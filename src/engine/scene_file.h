#pragma once
// Scene, template and form files: JSON object trees with components and "@path" references.
//
// A template's top object is the template's root. A scene file's top object stands for the scene:
// its "name" is the scene's name and its children are the scene's root objects. References hold a
// path from the file's top object: "@World/StartPoint", "@Stage#StagePlay" (a component by type),
// "@" (a template's root). A child entry {"include": "Folder/File.json"} stands for the template
// in that file (a path from the including file's folder), built with its own references; the
// entry may give the root another "name", "active", "position", "rotation" or "scale".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/registry.h"

namespace engine {

class Engine;

struct LoadError {
  std::string message;  // names the file and the object path
};

class SceneLoader {
 public:
  // A detached template tree (never runs callbacks until instantiated).
  static std::unique_ptr<GameObject> BuildTemplate(const Json& file, const std::string& fileName, std::string& error);
  // The root objects of a scene file, detached; `sceneName` receives the file's top-level name.
  static std::vector<std::unique_ptr<GameObject>> BuildSceneRoots(const Json& file, const std::string& fileName,
                                                                  std::string& error, std::string* sceneName = nullptr);

  static Json SaveTemplate(const GameObject& root);
  static Json SaveScene(const std::string& sceneName, const std::vector<const GameObject*>& roots);

  static std::optional<Json> ReadJsonFile(const std::string& path, std::string& error);
  static std::unique_ptr<GameObject> LoadTemplateFile(const std::string& path, std::string& error);
  // Loads a scene file as a new scene of `engine` (its objects go live at once); returns its id, 0 on error.
  static int LoadSceneFile(Engine& engine, const std::string& path, bool persistent, std::string& error);
};

}  // namespace engine
