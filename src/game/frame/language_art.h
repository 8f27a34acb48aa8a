#pragma once
// Components that swap art carrying text when the language changes. Templates are built with the
// Chinese art, so in Chinese nothing loads until the first switch.
#include <string>

#include "engine/component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"

namespace game {

class GameEventBase;

// On an object with an image: reloads the image by its art name from the current language's folder.
class ChangArtFontWithLanguage : public engine::Component {
 public:
  bool setNativeSize = true;

  void Start() override;
  void OnDestroy() override;
  void ChangeLanguge(const void* sender, const GameEventBase& e);
  void Apply();

 private:
  std::string _iconName;
  bool _isInit = false;
};

// On a rendered object: its material's main texture follows the language.
class LanguageImageForMat : public engine::Component {
 public:
  static constexpr const char* kMainTexture = "_MainTex";

  void Start() override;
  void OnDestroy() override;
  void ChangeLanguge(const void* sender, const GameEventBase& e);
  void Apply();

 private:
  std::string _imageForMatName;
  engine::Handle<engine::MeshRenderer> _rander;
  bool _isInit = false;
};

// The file name of an art path without folders and extension ("a/b/btn.png" gives "btn").
std::string ArtName(const std::string& path);

}  // namespace game
