/*
 * Checks which language number a set of locale variables leads to, with 8 for Chinese and 14 for
 * English. Each case carries its own variables and passes them in through a lookup function, so
 * the machine's real locale has no effect.
 */
#include "app/system_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct LocaleCase {
  std::map<std::string, std::string> env;
  int language;
};

class SystemLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguageTest, AChineseLocaleGivesSimplifiedChineseAnyOtherEnglish) {
  const LocaleCase& c = GetParam();
  // An unset variable reads as an empty string, so the case without variables covers the fallback
  // to English.
  auto env = [&](const char* name) {
    auto it = c.env.find(name);
    return it == c.env.end() ? std::string() : it->second;
  };
  EXPECT_EQ(app::SystemLanguage(env), c.language);
}

// zh_TW expects 8 as well: the region does not matter.
INSTANTIATE_TEST_SUITE_P(Cases, SystemLanguageTest,
                         ::testing::Values(LocaleCase{{{"LANG", "zh_CN.UTF-8"}}, 8}, LocaleCase{{{"LANG", "zh_TW.UTF-8"}}, 8},
                                           LocaleCase{{{"LANG", "en_GB.UTF-8"}}, 14}, LocaleCase{{{"LANG", "C"}}, 14},
                                           LocaleCase{{}, 14},
                                           // LC_ALL outranks the others, LC_MESSAGES outranks LANG.
                                           LocaleCase{{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, 14},
                                           LocaleCase{{{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, 8}));

}  // namespace
