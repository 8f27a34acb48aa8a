/*
 * Reloads language-dependent art on two kinds of object, UI images and mesh materials. Each
 * component subscribes to the language event in Start, remembers the bare art name, and on a
 * switch joins it to the current language's folder and asks LoadImageTool for the result.
 * OnDestroy ends the subscription.
 */
#include "game/frame/language_art.h"

#include <filesystem>

#include "engine/game_object.h"
#include "game/frame/custom_event_type.h"
#include "game/frame/event_extension.h"
#include "game/frame/game_entry.h"
#include "game/frame/language_tool.h"
#include "game/frame/load_image_tool.h"

namespace game {

std::string ArtName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

void ChangArtFontWithLanguage::Start() {
  _iconName.clear();
  if (!LanguageTool::IsChinese()) Apply();
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::LangugeChange, this,
                            &ChangArtFontWithLanguage::ChangeLanguge);
  _isInit = true;
}

void ChangArtFontWithLanguage::OnDestroy() {
  // Destruction can come before Start has run, so only a subscription that was made is undone.
  if (_isInit)
    EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::LangugeChange, this,
                                &ChangArtFontWithLanguage::ChangeLanguge);
}

void ChangArtFontWithLanguage::ChangeLanguge(const void*, const GameEventBase&) { Apply(); }

void ChangArtFontWithLanguage::Apply() {
  engine::Image* image = GetComponent<engine::Image>();
  if (!image) return;
  // Read once, from the sprite shown at the first Apply; later switches change only the folder. A
  // sprite "x/btn.png" gives "btn", then "EnglishArtFont/btn" or "ChineseArtFont/btn".
  if (_iconName.empty()) _iconName = ArtName(image->sprite);
  LoadImageTool::LoadImage(image, LanguageTool::GetLanguageDic() + _iconName, setNativeSize);
}

void LanguageImageForMat::Start() {
  EventExtension::Subscribe(GameEntry::Event(), CustomEventType::LangugeChange, this,
                            &LanguageImageForMat::ChangeLanguge);
  _rander = GetComponent<engine::MeshRenderer>();
  // Taken before Apply replaces the texture. Without a renderer the name stays empty and Apply
  // does nothing.
  if (_rander) _imageForMatName = ArtName(_rander->GetTexture(kMainTexture));
  Apply();
  _isInit = true;
}

void LanguageImageForMat::OnDestroy() {
  if (_isInit)
    EventExtension::Unsubscribe(GameEntry::Event(), CustomEventType::LangugeChange, this,
                                &LanguageImageForMat::ChangeLanguge);
}

void LanguageImageForMat::ChangeLanguge(const void*, const GameEventBase&) { Apply(); }

void LanguageImageForMat::Apply() {
  if (!_rander || _imageForMatName.empty()) return;
  // The load may finish after the renderer is gone, so the callback holds a handle and tests it
  // instead of using this component.
  engine::Handle<engine::MeshRenderer> target = _rander;
  std::string name = LanguageTool::GetLanguageDic() + _imageForMatName;
  LoadImageTool::LoadTextureForArtMat(name, [target, name](const std::string&) {
    if (target) target->SetTexture(kMainTexture, name);
  });
}

}  // namespace game
