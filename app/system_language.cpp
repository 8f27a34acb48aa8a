/*
 * Picks the starting language from the first locale variable that is not empty, with the lookup
 * passed in so that it can run without the real environment.
 */
#include "app/system_language.h"

#include <cstdlib>

namespace app {

int SystemLanguage(const std::function<std::string(const char*)>& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = env(name);
    if (value.empty()) continue;
    // Only the start of the value counts, so both zh_CN.UTF-8 and zh_TW give 8. A variable that is
    // set decides alone: LC_ALL=en_US wins over LANG=zh_CN.
    return value.rfind("zh", 0) == 0 ? 8 : 14;
  }
  return 14;
}

int SystemLanguage() {
  return SystemLanguage([](const char* name) {
    // An unset variable comes back as null, which std::string must not be built from; it becomes
    // empty and is skipped.
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  });
}

}  // namespace app
