#pragma once
// Language codes of the framework's language list. The game stores and compares them as ints, so a
// code outside this list is still carried as it is.
#include <optional>
#include <string_view>

namespace fw {

enum class Language : int {
  Unspecified = 0,
  ChineseSimplified = 8,
  ChineseTraditional = 9,
  English = 14,
  Korean = 28,
};

// "ChineseSimplified", "ChineseTraditional", "English", "Korean", "Unspecified"; "" for other codes.
std::string_view LanguageName(Language language);
std::optional<Language> LanguageFromName(std::string_view name);

}  // namespace fw
