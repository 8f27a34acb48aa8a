// The language a game starts in: the configured one (the desktop passes the system's), unless the
// player chose one in the settings and it was stored, which wins at every later start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/app/application.h"
#include "game/frame/language_tool.h"
#include "game/progress/global.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

struct StartLanguage : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("ladle_start_language_" + std::to_string(::getpid()));
  void SetUp() override { fs::remove_all(dir); }
  void TearDown() override { fs::remove_all(dir); }

  int StartIn(int configured, int chooseThen = 0) {
    ApplicationOptions o;
    o.dataDir = dir.string();
    o.language = configured;
    Application app(o);
    EXPECT_TRUE(app.Boot()) << app.Error();
    EXPECT_TRUE(app.RunUntilGameStarts(600));
    for (int i = 0; i < 10; ++i) app.Frame();  // the profile is read as the main procedure begins
    int language = LanguageTool::CurrentLanguage();
    if (chooseThen) {
      Global::Instance().SetGuideStape(10);  // past the tutorial, whose restart wipes the profile
      LanguageTool::SetLanguage(chooseThen);
    }
    app.Quit();
    return language;
  }
};

TEST_F(StartLanguage, TheConfiguredLanguageHoldsUntilAChoiceIsStored) {
  EXPECT_EQ(StartIn(kLanguageEnglish), kLanguageEnglish) << "nothing stored: the system's language";
  EXPECT_EQ(StartIn(kLanguageChinese, kLanguageEnglish), kLanguageChinese);
  EXPECT_EQ(StartIn(kLanguageChinese), kLanguageEnglish) << "the stored choice wins over the system's";
}

}  // namespace
