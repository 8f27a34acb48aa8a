/*
 * Loads sprites and textures by path, through caches held in the game context. A request is turned
 * into an asset path, answered from the cache when possible, and otherwise sent to the resource
 * service, whose success callback fills the cache and serves the caller. Sprite loads also read
 * the picture's size from its PNG header. Targets are held by handle, since they may be destroyed
 * while a load is under way.
 */
#include "game/frame/load_image_tool.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/mesh_renderer.h"
#include "framework/resource/resource_component.h"
#include "game/frame/asset_utility.h"
#include "game/frame/game_context.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"

namespace game {

namespace {
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

// Only logs: the target keeps its present picture and nothing is cached, so a later request tries
// the load again.
void LoadFailure(const std::string& assetName, fw::LoadResourceStatus status, const std::string& error, const std::any&) {
  LOG_ERROR("cannot load art '{}' ({}): {}", assetName, fw::ToString(status), error);
}

void Apply(engine::Image& image, const LoadedSprite& sprite, bool setNativeSize) {
  image.SetSprite(sprite.path, sprite.size);
  if (setNativeSize) image.SetNativeSize();
}

uint32_t BigEndian(const std::string& b, size_t at) {
  // Each byte goes through uint8_t first, because a signed char above 127 would spread its sign
  // over the higher bits. Bytes 00 00 01 2C give 300.
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) | (uint32_t(uint8_t(b[at + 2])) << 8) |
         uint32_t(uint8_t(b[at + 3]));
}
}  // namespace

engine::Vec2 PngSize(const std::string& bytes) {
  static const std::string kSignature = "\x89PNG\r\n\x1a\n";
  // 24 bytes cover the 8-byte signature, the chunk's length and type (4 each), then width at 16
  // and height at 20. Anything shorter or different gives a default Vec2.
  if (bytes.size() < 24 || bytes.compare(0, 8, kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0) return {};
  return {static_cast<float>(BigEndian(bytes, 16)), static_cast<float>(BigEndian(bytes, 20))};
}

namespace {
// Tags that keep these two caches apart from other maps of the same type in the context.
struct ImgDicTag;
struct TextureDicTag;
}  // namespace

std::map<std::string, LoadedSprite>& LoadImageTool::ImgDic() {
  return ContextValue<ImgDicTag, std::map<std::string, LoadedSprite>>();
}

std::map<std::string, std::string>& LoadImageTool::TextureDic() {
  return ContextValue<TextureDicTag, std::map<std::string, std::string>>();
}

std::string LoadImageTool::LanguagePath(const std::string& path) {
  std::string out = path;
  // Outside Chinese, "ChineseArtFont/btn" becomes "EnglishArtFont/btn"; paths without that folder
  // pass unchanged. The swap comes before the cache lookup, so the two languages have separate
  // entries.
  if (!LanguageTool::IsChinese() && out.find(LanguageTool::kChineseArt) != std::string::npos)
    ReplaceAll(out, "ChineseArtFont", "EnglishArtFont");
  return out;
}

// `apply` returns whether its target was still there, which decides if a fresh load is cached. On
// a cache hit it runs before this method returns and its result is ignored. Without a resource
// service it is never called.
void LoadImageTool::LoadSpriteAsset(const std::string& path, std::function<bool(const LoadedSprite&)> apply) {
  std::string assetPath = AssetUtility::GetUIAtlas(LanguagePath(path));
  if (auto it = ImgDic().find(assetPath); it != ImgDic().end()) {
    apply(it->second);
    return;
  }
  fw::ResourceComponent* resource = GameEntry::Resource();
  if (!resource) {
    LOG_ERROR("no resource service: art '{}' is not loaded", assetPath);
    return;
  }
  fw::LoadAssetCallbacks callbacks;
  callbacks.success = [apply](const std::string& name, const fw::Asset& asset, double, const std::any&) {
    // An asset that arrives without data still yields a sprite, with a default size.
    LoadedSprite sprite{name, asset.data ? PngSize(*asset.data) : engine::Vec2{}};
    // Kept only for a user still there: a load whose target went away leaves no trace.
    if (apply(sprite)) ImgDic()[name] = sprite;
  };
  callbacks.failure = LoadFailure;
  resource->LoadAsset(assetPath, fw::AssetKind::Sprite, std::move(callbacks));
}

void LoadImageTool::LoadImage(engine::Image* image, const std::string& path, bool setNativeSize) {
  if (!image) return;
  engine::Handle<engine::Image> target(image);
  LoadSpriteAsset(path, [target, setNativeSize](const LoadedSprite& sprite) {
    // False tells LoadSpriteAsset that the image is gone and the sprite should not be cached.
    if (!target) return false;
    Apply(*target, sprite, setNativeSize);
    return true;
  });
}

void LoadImageTool::LoadSprite(engine::GameObject* spriteObject, const std::string& path) {
  if (!spriteObject) return;
  engine::Handle<engine::GameObject> target(spriteObject);
  LoadSpriteAsset(path, [target](const LoadedSprite& sprite) {
    if (!target) return false;
    // A world sprite is a quad whose main texture is the picture; an object without one only
    // takes the load (the cache then serves the next show at once).
    if (auto* quad = target->GetComponent<engine::MeshRenderer>()) quad->SetTexture("_MainTex", sprite.path);
    return true;
  });
}

// A cached texture calls back before this returns; a failed load or an absent resource service
// only logs, so callers must not wait on the callback.
void LoadImageTool::LoadTextureAsset(const std::string& assetPath, TextureCallback callback) {
  if (auto it = TextureDic().find(assetPath); it != TextureDic().end()) {
    if (callback) callback(it->second);
    return;
  }
  fw::ResourceComponent* resource = GameEntry::Resource();
  if (!resource) {
    LOG_ERROR("no resource service: texture '{}' is not loaded", assetPath);
    return;
  }
  fw::LoadAssetCallbacks callbacks;
  callbacks.success = [callback](const std::string& name, const fw::Asset&, double, const std::any&) {
    // The value repeats the key: the map serves as a record of loaded textures. Unlike sprites,
    // they are recorded whether or not anyone still uses them.
    TextureDic()[name] = name;
    if (callback) callback(name);
  };
  callbacks.failure = LoadFailure;
  resource->LoadAsset(assetPath, fw::AssetKind::Texture, std::move(callbacks));
}

void LoadImageTool::LoadTexture(const std::string& path, TextureCallback callback) {
  // Character textures skip the language swap; only the art-material variant below applies it.
  LoadTextureAsset(AssetUtility::GetTexture("Character/" + path), std::move(callback));
}

void LoadImageTool::LoadTextureForArtMat(const std::string& path, TextureCallback callback) {
  LoadTextureAsset(AssetUtility::GetTexture(LanguagePath(path)), std::move(callback));
}

}  // namespace game
