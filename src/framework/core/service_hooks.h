#pragma once
// What start-up needs of the form and localization services, so the start-up code does not depend
// on their full classes; an adapter over each service implements these.
#include <string>

namespace fw {

class FormOpener {
 public:
  virtual ~FormOpener() = default;
  // Opens the form asset in the named group; returns the serial id, or 0 when refused.
  virtual int OpenUIForm(const std::string& assetPath, const std::string& groupName) = 0;
};

class LanguageSource {
 public:
  virtual ~LanguageSource() = default;
  virtual int Language() const = 0;
  virtual void SetLanguage(int language) = 0;
  // Parses a dictionary text (the localization format); false when it is not one.
  virtual bool ParseDictionary(const std::string& text) = 0;
};

}  // namespace fw
