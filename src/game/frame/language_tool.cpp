/*
 * Answers which language is current, picks texts and art folders by it, and switches it. Reads ask
 * the language source in GameServices first, then the localization service, then fall back to
 * Chinese. A switch follows the same order unless the setLanguage hook is set.
 */
#include "game/frame/language_tool.h"

#include "engine/store/settings_store.h"
#include "framework/core/service_hooks.h"
#include "framework/setting/setting_component.h"
#include "game/frame/custom_event_type.h"
#include "game/frame/event_extension.h"
#include "framework/data_table_hook.h"
#include "framework/localization/localization_service.h"
#include "game/frame/game_context.h"
#include "game/frame/game_entry.h"
#include "game/frame/game_hooks.h"

namespace game {

int LanguageTool::CurrentLanguage() {
  if (fw::LanguageSource* source = GameServices::Current().language) return source->Language();
  if (fw::LocalizationService* loc = GameEntry::Localization()) return static_cast<int>(loc->GetLanguage());
  return kLanguageChinese;
}

std::string LanguageTool::GetLang(int id) {
  fw::DataTableHook* tables = GameEntry::DataTable();
  std::string text;
  if (!tables || !tables->TryGetCell("Words", id, IsChinese() ? "ChineseSimplified" : "English", text)) return {};
  return text;
}

std::function<void(int)>& LanguageTool::setLanguage() {
  // The tag gives this hook a slot of its own among functions of the same type in the context.
  return ContextValue<struct SetLanguageTag, std::function<void(int)>>();
}

void LanguageTool::SetLanguage(int language) {
  // The hook replaces the whole switch: the service call, the event and the storing below are then
  // all left to it.
  if (setLanguage()) {
    setLanguage()(language);
    return;
  }
  if (fw::LanguageSource* source = GameServices::Current().language) source->SetLanguage(language);
  else if (fw::LocalizationService* loc = GameEntry::Localization()) loc->SetLanguage(static_cast<fw::Language>(language));
  // Sent after the service has the new language, because listeners ask IsChinese again to choose
  // their art.
  EventExtension::Fire(GameEntry::Event(), CustomEventType::LangugeChange, nullptr);
  fw::SettingComponent* setting = GameEntry::Setting();
  // Without a setting component or store the switch still takes effect but is not saved.
  if (engine::SettingsStore* store = setting ? setting->Store() : nullptr) {
    store->SetInt(kLanguageKey, language);
    store->Save();
  }
}

std::string LanguageTool::GetLanguageDic() { return IsChinese() ? kChineseArt : kEnglishArt; }

}  // namespace game
