#pragma once
// The current language and the texts of the Words table in it. Only Simplified Chinese (8) is
// told apart; every other code reads the English texts and art.
#include <functional>
#include <string>

namespace game {

inline constexpr int kLanguageChinese = 8;
inline constexpr int kLanguageEnglish = 14;

class LanguageTool {
 public:
  static constexpr const char* kChineseArt = "ChineseArtFont/";
  static constexpr const char* kEnglishArt = "EnglishArtFont/";
  static constexpr const char* kLanguageKey = "Player.Languge";

  // The framework's current language code (Simplified Chinese when no language service is up).
  static int CurrentLanguage();
  static bool IsChinese() { return CurrentLanguage() == kLanguageChinese; }
  // The Words row's text in the current language; "" for a missing row.
  static std::string GetLang(int id);
  // The art folder of the current language.
  static std::string GetLanguageDic();

  // Switches the language, announces it (LangugeChange) and stores it as "Player.Languge". The
  // profile takes this over through `setLanguage` once it is wired.
  static void SetLanguage(int language);
  static std::function<void(int)>& setLanguage();
};

}  // namespace game
