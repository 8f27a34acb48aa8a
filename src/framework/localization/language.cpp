/*
 * Translates between language codes and names by scanning one small table in both directions, so a
 * row added there serves both lookups. Names must match exactly, case included; a code or name
 * without a row gives an empty result.
 */
#include "framework/localization/language.h"

#include <array>
#include <utility>

namespace fw {

namespace {
constexpr std::array<std::pair<Language, std::string_view>, 5> kNames{{
    {Language::Unspecified, "Unspecified"},
    {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"},
    {Language::English, "English"},
    {Language::Korean, "Korean"},
}};
}  // namespace

std::string_view LanguageName(Language language) {
  for (const auto& [code, name] : kNames)
    if (code == language) return name;
  return {};
}

std::optional<Language> LanguageFromName(std::string_view name) {
  for (const auto& [code, n] : kNames)
    if (n == name) return code;
  return std::nullopt;
}

}  // namespace fw
