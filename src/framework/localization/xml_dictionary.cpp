/*
 * Parses a dictionary text with tinyxml2, checks its outline, then copies the pairs of the
 * matching Dictionary elements into the service. The checks up to the root element come before the
 * first pair is added, so a text refused there leaves the service unchanged.
 */
#include "framework/localization/xml_dictionary.h"

#include <tinyxml2.h>

#include <cstring>

#include "engine/log.h"
#include "framework/localization/localization_service.h"

namespace fw {

namespace {
// Any "<!...>" declaration at the top (a document type in any spelling) could declare entities.
bool HasDeclaration(const tinyxml2::XMLDocument& doc) {
  // tinyxml2 keeps such a declaration as an XMLUnknown node; comments and the XML header have node
  // types of their own and pass.
  for (const tinyxml2::XMLNode* n = doc.FirstChild(); n; n = n->NextSibling())
    if (n->ToUnknown()) return true;
  return false;
}
}  // namespace

bool ParseXmlDictionary(LocalizationService& service, std::string_view text) {
  tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    FW_ERROR("dictionary: not valid XML: {}", doc.ErrorStr());
    return false;
  }
  if (HasDeclaration(doc)) {
    FW_ERROR("dictionary: a document type declaration is not allowed");
    return false;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root || std::strcmp(root->Name(), "Dictionaries") != 0) {
    FW_ERROR("dictionary: the root element must be 'Dictionaries'");
    return false;
  }
  const std::string_view language = LanguageName(service.GetLanguage());
  for (const auto* dict = root->FirstChildElement("Dictionary"); dict; dict = dict->NextSiblingElement("Dictionary")) {
    const char* name = dict->Attribute("Language");
    // A language code without a name gives an empty string, so every dictionary is skipped and the
    // call still returns true with nothing added. Several dictionaries of the same language are
    // all read.
    if (!name || language.empty() || language != name) continue;
    for (const auto* s = dict->FirstChildElement("String"); s; s = s->NextSiblingElement("String")) {
      const char* key = s->Attribute("Key");
      const char* value = s->Attribute("Value");
      if (!key || !value) {
        FW_ERROR("dictionary: a String element (line {}) lacks its Key or Value", s->GetLineNum());
        return false;
      }
      if (!service.AddRawString(key, value)) {
        FW_ERROR("dictionary: key '{}' (line {}) is empty or already present", key, s->GetLineNum());
        return false;
      }
    }
  }
  return true;
}

}  // namespace fw
