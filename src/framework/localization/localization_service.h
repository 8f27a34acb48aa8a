#pragma once
// The localization service: the current language and a dictionary of raw strings by key, filled by
// a replaceable dictionary parser (the XML one unless told otherwise).
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "framework/localization/language.h"
#include "framework/service.h"

namespace fw {

class LocalizationService;

// Reads a dictionary text into the service; false when the text could not be read completely.
using DictionaryParser =
    std::function<bool(LocalizationService& service, std::string_view text, const std::any& userData)>;

class LocalizationService final : public Service {
 public:
  explicit LocalizationService(Language language = Language::ChineseSimplified);

  ServiceOrder Order() const override { return ServiceOrder::Other; }

  Language GetLanguage() const { return language_; }
  void SetLanguage(Language language) { language_ = language; }

  void SetDictionaryParser(DictionaryParser parser) { parser_ = std::move(parser); }
  // Runs the dictionary parser over `text`.
  bool ParseData(std::string_view text, const std::any& userData = {});

  // False for an empty key or a key already present (the first value stays).
  bool AddRawString(const std::string& key, const std::string& value);
  bool HasRawString(const std::string& key) const { return strings_.contains(key); }
  bool RemoveRawString(const std::string& key) { return strings_.erase(key) > 0; }
  void RemoveAllRawStrings() { strings_.clear(); }
  size_t DictionaryCount() const { return strings_.size(); }

  // The value of `key`, or `fallback` when the dictionary has no such key.
  std::string GetString(const std::string& key, std::string_view fallback = {}) const;

 private:
  Language language_;
  DictionaryParser parser_;
  std::map<std::string, std::string, std::less<>> strings_;
};

}  // namespace fw
