#pragma once
// Loads art onto widgets and materials through the resource service, with the art-language folder
// swap and a cache per full asset path that lives for the run.
#include <functional>
#include <map>
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"

namespace game {

struct LoadedSprite {
  std::string path;  // the sprite's asset path
  engine::Vec2 size;  // pixels, 0 when the file does not tell
};

class LoadImageTool {
 public:
  using TextureCallback = std::function<void(const std::string& texture)>;

  // "ChineseArtFont" becomes "EnglishArtFont" everywhere in `path` unless the language is Chinese.
  static std::string LanguagePath(const std::string& path);

  // A cached sprite is set at once; otherwise it is set when the load succeeds (skipped when the
  // image is gone by then). A failed load logs and leaves the old picture.
  static void LoadImage(engine::Image* image, const std::string& path, bool setNativeSize);
  // The same art on a world sprite object (the level-up effects' texts), with the language swap.
  static void LoadSprite(engine::GameObject* spriteObject, const std::string& path);
  // Character skins: "Character/" + path under the textures.
  static void LoadTexture(const std::string& path, TextureCallback callback);
  // Textures of art-carrying materials, with the language swap.
  static void LoadTextureForArtMat(const std::string& path, TextureCallback callback);

  // Tests only.
  static const std::map<std::string, LoadedSprite>& imgDic() { return ImgDic(); }
  static const std::map<std::string, std::string>& textrueDic() { return TextureDic(); }

 private:
  static std::map<std::string, LoadedSprite>& ImgDic();
  static std::map<std::string, std::string>& TextureDic();
  static void LoadTextureAsset(const std::string& assetPath, TextureCallback callback);
  static void LoadSpriteAsset(const std::string& path, std::function<bool(const LoadedSprite&)> apply);
};

// Pixel size from a PNG header; {0, 0} for anything else.
engine::Vec2 PngSize(const std::string& bytes);

}  // namespace game
