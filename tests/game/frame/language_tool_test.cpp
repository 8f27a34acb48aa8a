/*
 * Exercises language-dependent text and art: column look-up, art paths, image and texture loading
 * with its cache, and the two components that follow a language change. Loads and language events
 * finish on later frames, so tests call Step between asking for something and checking it. Two
 * steps follow a language change, one for the event and one for the load it starts. The cache is
 * keyed by the full path after the language swap, which lets both languages' art sit side by side.
 */
#include "game/frame/language_tool.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/render/mesh_renderer.h"
#include "framework/localization/xml_dictionary.h"
#include "game/frame/frame_ui_fixture.h"
#include "game/frame/language_art.h"
#include "game/frame/load_image_tool.h"

namespace {

using game::LanguageTool;
using game::LoadImageTool;

const std::string kAtlas = "Assets/GameAssets/UI/UIAtlas/";

class LanguageArtTest : public game_test::FrameUiTest {
 protected:
  LanguageArtTest() {
    // Row 1 has just these two columns and row 2 does not exist, which leaves both a language
    // without a column and a missing row to test.
    tables.Set("Words", 1, "ChineseSimplified", "你好");
    tables.Set("Words", 1, "English", "Hello");
  }
  engine::Image* NewImage(const std::string& sprite = "") {
    auto* img = engine::GameObject::Create("Art")->AddComponent<engine::Image>();
    // Set before any component joins the object, so a component that looks at the starting art
    // finds it.
    img->sprite = sprite;
    return img;
  }
};

TEST_F(LanguageArtTest, GetLangReadsTheCurrentLanguagesColumn) {
  struct Case {
    fw::Language language;
    const char* text;
  };
  // Simplified Chinese is the one language here that reads Chinese text; Korean and traditional
  // Chinese both expect the English column.
  for (Case c : {Case{fw::Language::ChineseSimplified, "你好"}, Case{fw::Language::English, "Hello"},
                 Case{fw::Language::Korean, "Hello"}, Case{fw::Language::ChineseTraditional, "Hello"}}) {
    SetLanguage(c.language);
    EXPECT_EQ(LanguageTool::GetLang(1), c.text) << static_cast<int>(c.language);
    EXPECT_EQ(LanguageTool::GetLang(2), "") << "a missing row";
  }
  SetLanguage(fw::Language::ChineseSimplified);
  EXPECT_EQ(LanguageTool::GetLanguageDic(), "ChineseArtFont/");
  SetLanguage(fw::Language::Korean);
  EXPECT_EQ(LanguageTool::GetLanguageDic(), "EnglishArtFont/");
}

TEST_F(LanguageArtTest, ArtPathsSwapToEnglishOutsideChinese) {
  SetLanguage(fw::Language::English);
  EXPECT_EQ(LoadImageTool::LanguagePath("ChineseArtFont/btn"), "EnglishArtFont/btn");
  // A path outside ChineseArtFont/ has no language part and passes through unchanged.
  EXPECT_EQ(LoadImageTool::LanguagePath("UIMain/btn"), "UIMain/btn");
  SetLanguage(fw::Language::ChineseSimplified);
  EXPECT_EQ(LoadImageTool::LanguagePath("ChineseArtFont/btn"), "ChineseArtFont/btn");
}

TEST_F(LanguageArtTest, LoadImageLoadsOnALaterFrameThenServesTheCacheAtOnce) {
  SetLanguage(fw::Language::English);
  engine::Image* a = NewImage();
  LoadImageTool::LoadImage(a, "ChineseArtFont/btn", true);
  EXPECT_EQ(a->sprite, "") << "loads complete on a later frame";
  Step();
  EXPECT_EQ(a->sprite, kAtlas + "EnglishArtFont/btn.png");
  EXPECT_EQ(a->spriteSize, engine::Vec2(40, 20));
  // The key names EnglishArtFont although the caller asked for ChineseArtFont: the swap happens
  // before the cache is consulted.
  EXPECT_EQ(LoadImageTool::imgDic().count(kAtlas + "EnglishArtFont/btn.png"), 1u);

  engine::Image* b = NewImage();
  LoadImageTool::LoadImage(b, "ChineseArtFont/btn", false);
  EXPECT_EQ(b->sprite, kAtlas + "EnglishArtFont/btn.png") << "from the cache, in the same frame";

  // The same argument now resolves to another path, misses the cache and needs a frame to load.
  SetLanguage(fw::Language::ChineseSimplified);
  LoadImageTool::LoadImage(b, "ChineseArtFont/btn", true);
  Step();
  EXPECT_EQ(b->sprite, kAtlas + "ChineseArtFont/btn.png");
  EXPECT_EQ(LoadImageTool::imgDic().size(), 2u) << "each language's art is cached apart";
}

TEST_F(LanguageArtTest, AFailedLoadLogsAndKeepsThePicture) {
  engine::Image* a = NewImage("old.png");
  engine::LogCapture log;
  LoadImageTool::LoadImage(a, "UIMain/missing", true);
  Step();
  // The old picture is replaced only when a load succeeds, and a failed path is not cached, so the
  // cache stays empty.
  EXPECT_EQ(a->sprite, "old.png");
  EXPECT_TRUE(log.Contains("UIMain/missing"));
  EXPECT_TRUE(LoadImageTool::imgDic().empty());
}

TEST_F(LanguageArtTest, AnImageGoneBeforeItsLoadCompletesIsSkippedAndNothingIsCached) {
  engine::Image* a = NewImage();
  LoadImageTool::LoadImage(a, "ChineseArtFont/btn", true);
  // The object goes while its load is still pending, so the completion must notice that the image
  // is gone before touching it.
  engine::Destroy(&a->gameObject());
  Step();
  EXPECT_TRUE(LoadImageTool::imgDic().empty());
}

TEST_F(LanguageArtTest, TexturesAreCachedByPath) {
  std::vector<std::string> got;
  LoadImageTool::LoadTexture("skin1", [&](const std::string& t) { got.push_back(t); });
  Step();
  // No Step follows this call, so two entries in `got` prove that the second answer came from the
  // cache during the call.
  LoadImageTool::LoadTexture("skin1", [&](const std::string& t) { got.push_back(t); });
  EXPECT_EQ(got, (std::vector<std::string>(2, "Assets/GameAssets/Textures/Character/skin1.png")));
}

TEST_F(LanguageArtTest, ArtFontComponentLoadsOnlyWhenTheLanguageLeavesChinese) {
  // The component works from the art already on the image, so the sprite is set first.
  engine::Image* img = NewImage(kAtlas + "ChineseArtFont/btn.png");
  img->gameObject().AddComponent<game::ChangArtFontWithLanguage>();
  Step();
  Step();
  EXPECT_EQ(resources->PendingLoads(), 0u);
  EXPECT_TRUE(LoadImageTool::imgDic().empty()) << "started in Chinese: nothing loads";

  LanguageTool::SetLanguage(game::kLanguageEnglish);
  // The number 14 is the stored form of English, kept under this exact key spelling, which other
  // code reads too.
  EXPECT_EQ(Store().GetInt("Player.Languge", 0), 14);
  Step();  // the language event
  Step();  // the load
  EXPECT_EQ(img->sprite, kAtlas + "EnglishArtFont/btn.png");

  LanguageTool::SetLanguage(game::kLanguageChinese);
  Step();
  Step();
  EXPECT_EQ(img->sprite, kAtlas + "ChineseArtFont/btn.png") << "the same art name, back in Chinese";
}

TEST_F(LanguageArtTest, MaterialArtFollowsTheLanguageFromTheStart) {
  auto* renderer = engine::GameObject::Create("Sign")->AddComponent<engine::MeshRenderer>();
  // The texture starts as a bare name; the component puts the language's folder in front of it,
  // and on a switch replaces the folder instead of stacking a second one.
  renderer->SetTexture("_MainTex", "sign");
  renderer->gameObject().AddComponent<game::LanguageImageForMat>();
  Step();
  Step();
  EXPECT_EQ(renderer->GetTexture("_MainTex"), "ChineseArtFont/sign") << "applied once, in Chinese too";
  LanguageTool::SetLanguage(game::kLanguageEnglish);
  Step();
  Step();
  EXPECT_EQ(renderer->GetTexture("_MainTex"), "EnglishArtFont/sign");
}

TEST_F(LanguageArtTest, ADuplicateDictionaryKeyReturnsFalse) {
  SetLanguage(fw::Language::English);
  // Both entries use key "a". The parse reports failure through its return value, yet the
  // dictionary keeps the value "1" it had already taken.
  const char* xml = R"(<Dictionaries><Dictionary Language="English">
      <String Key="a" Value="1"/><String Key="a" Value="2"/></Dictionary></Dictionaries>)";
  engine::LogCapture log;
  EXPECT_FALSE(fw::ParseXmlDictionary(*localization, xml));
  EXPECT_EQ(localization->GetString("a"), "1") << "the first value stays";
}

}  // namespace
