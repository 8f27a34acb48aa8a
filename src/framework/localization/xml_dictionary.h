#pragma once
// Dictionary XML:
//   <Dictionaries>
//     <Dictionary Language="English">
//       <String Key="Game.Name" Value="Food Street" />
//     </Dictionary>
//   </Dictionaries>
// Only the dictionary of the service's current language is read; other elements are skipped.
// Standard character escapes are decoded; a document type declaration is refused, so no entity of
// its own can be declared or expanded.
#include <string_view>

namespace fw {

class LocalizationService;

// Adds every pair of the current language's dictionary. False (logged) as soon as the service
// refuses a key (empty or duplicate; pairs added before stay) or when the text is not a dictionary.
bool ParseXmlDictionary(LocalizationService& service, std::string_view text);

}  // namespace fw
