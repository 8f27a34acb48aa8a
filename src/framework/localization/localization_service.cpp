/*
 * Keeps a map of texts by key and hands dictionary text to a replaceable parser, which fills the
 * map by calling back into AddRawString.
 */
#include "framework/localization/localization_service.h"

#include "engine/log.h"
#include "framework/localization/xml_dictionary.h"

namespace fw {

// The default parser drops the user data; a parser set later receives it.
LocalizationService::LocalizationService(Language language)
    : language_(language), parser_([](LocalizationService& s, std::string_view text, const std::any&) {
        return ParseXmlDictionary(s, text);
      }) {}

bool LocalizationService::ParseData(std::string_view text, const std::any& userData) {
  // A std::function set to null is empty, and calling it would throw instead of returning false.
  if (!parser_) {
    FW_ERROR("localization: no dictionary parser is set");
    return false;
  }
  return parser_(*this, text, userData);
}

bool LocalizationService::AddRawString(const std::string& key, const std::string& value) {
  if (key.empty()) return false;
  return strings_.emplace(key, value).second;
}

std::string LocalizationService::GetString(const std::string& key, std::string_view fallback) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? std::string(fallback) : it->second;
}

}  // namespace fw
