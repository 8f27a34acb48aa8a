#pragma once
// The language the desktop starts in: the system's, from the locale variables.
#include <functional>
#include <string>

namespace app {

// 8 (Simplified Chinese) for a Chinese locale, 14 (English) for any other or none. The variables
// are read as the C library ranks them: LC_ALL, then LC_MESSAGES, then LANG.
int SystemLanguage(const std::function<std::string(const char*)>& env);
int SystemLanguage();

}  // namespace app
