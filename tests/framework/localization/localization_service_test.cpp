/*
 * Tests the localization service together with its default XML dictionary parser. ParseData hands
 * the text to the current parser, which adds strings to the service; the XML parser takes them
 * only from the dictionary whose Language matches the service's current one. A refused text gives
 * false and a log line, but strings added before the error stay. The other tests cover language
 * codes, fallbacks for missing keys and replacing the parser.
 */
#include "framework/localization/localization_service.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "framework/localization/xml_dictionary.h"

using fw::Language;

namespace {

// Each language holds two strings, so a count of 2 shows that only one dictionary was read. Note
// and Comment are unknown elements at the two levels, and both must be skipped without an error.
const char* kDictionary = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Dictionary Language="ChineseSimplified">
    <String Key="Game.Name" Value="美食街" />
    <String Key="Tip.Welcome" Value="欢迎" />
  </Dictionary>
  <Note>skipped</Note>
  <Dictionary Language="English">
    <String Key="Game.Name" Value="Food Street" />
    <Comment Key="Ignored" Value="not a String" />
    <String Key="Tip.Welcome" Value="Fish &amp; chips &lt;3" />
  </Dictionary>
</Dictionaries>)";

TEST(LanguageTest, CodesAndNames) {
  struct Case {
    int code;
    const char* name;
  };
  for (Case c : {Case{0, "Unspecified"}, Case{8, "ChineseSimplified"}, Case{9, "ChineseTraditional"},
                 Case{14, "English"}, Case{28, "Korean"}, Case{99, ""}}) {
    EXPECT_EQ(fw::LanguageName(static_cast<Language>(c.code)), c.name) << c.code;
    // Code 99 has no name, so there is nothing to look up in the other direction.
    if (*c.name) {
      EXPECT_EQ(fw::LanguageFromName(c.name), static_cast<Language>(c.code));
    }
  }
  EXPECT_FALSE(fw::LanguageFromName("Klingon").has_value());
}

TEST(LocalizationServiceTest, ReadsOnlyTheCurrentLanguagesDictionary) {
  // The same text gives different strings for each language. XML entities are decoded on the way:
  // &amp; becomes & and &lt; becomes <.
  for (auto [language, name, welcome] :
       {std::tuple{Language::English, "Food Street", "Fish & chips <3"},
        std::tuple{Language::ChineseSimplified, "美食街", "欢迎"}}) {
    fw::LocalizationService loc(language);
    EXPECT_TRUE(loc.ParseData(kDictionary));
    EXPECT_EQ(loc.DictionaryCount(), 2u);
    EXPECT_EQ(loc.GetString("Game.Name"), name);
    EXPECT_EQ(loc.GetString("Tip.Welcome"), welcome);
    EXPECT_FALSE(loc.HasRawString("Ignored"));
  }
  fw::LocalizationService korean(Language::Korean);
  // A text without a dictionary for the current language still counts as success, so true does not
  // mean that strings were added.
  EXPECT_TRUE(korean.ParseData(kDictionary));
  EXPECT_EQ(korean.DictionaryCount(), 0u);
}

TEST(LocalizationServiceTest, ADuplicateKeyStopsTheReadWithFalse) {
  fw::LocalizationService loc(Language::English);
  engine::LogCapture log;
  // The first A is stored, the second is refused and ends the read, so B is never reached.
  EXPECT_FALSE(loc.ParseData(R"(<Dictionaries><Dictionary Language="English">
      <String Key="A" Value="first" />
      <String Key="A" Value="second" />
      <String Key="B" Value="after" />
    </Dictionary></Dictionaries>)"));
  EXPECT_EQ(loc.GetString("A"), "first");
  EXPECT_FALSE(loc.HasRawString("B"));
  EXPECT_TRUE(log.Contains("key 'A' (line 3)"));

  // A key already in the service from an earlier dictionary is refused the same way.
  EXPECT_FALSE(loc.ParseData(R"(<Dictionaries><Dictionary Language="English"><String Key="A" Value="x"/></Dictionary></Dictionaries>)"));
  EXPECT_EQ(loc.GetString("A"), "first");
}

TEST(LocalizationServiceTest, TextsThatAreNotADictionaryAreLoggedAndRefused) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // Covers broken and empty XML, a wrong root, document type declarations, and entries with an
  // empty key or without a value. The declaration is refused even when the rest of the document is
  // well formed, and in lower case too. The second member is only a part of the expected log line.
  const Case cases[] = {
      {"<Dictionaries><Dictionary Language=\"English\">", "not valid XML"},
      {"", "not valid XML"},
      {"<Strings><String Key=\"A\" Value=\"a\"/></Strings>", "root element must be 'Dictionaries'"},
      {"<!DOCTYPE d [<!ENTITY big \"boom\">]><Dictionaries><Dictionary Language=\"English\">"
       "<String Key=\"A\" Value=\"&big;\"/></Dictionary></Dictionaries>",
       "document type declaration"},
      {"<!doctype d><Dictionaries/>", "document type declaration"},
      {"<Dictionaries><Dictionary Language=\"English\"><String Key=\"\" Value=\"a\"/></Dictionary></Dictionaries>",
       "empty or already present"},
      {"<Dictionaries><Dictionary Language=\"English\"><String Key=\"A\"/></Dictionary></Dictionaries>",
       "lacks its Key or Value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new service and a new capture for each case, so neither strings nor log lines carry over
    // from the one before.
    fw::LocalizationService loc(Language::English);
    engine::LogCapture log;
    EXPECT_FALSE(loc.ParseData(c.text));
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(loc.DictionaryCount(), 0u);
  }
}

TEST(LocalizationServiceTest, MissingKeysGiveTheFallback) {
  fw::LocalizationService loc(Language::English);
  EXPECT_TRUE(loc.AddRawString("Here", "value"));
  // Adding does not overwrite: the call gives false and the first value stays, as the lookup below
  // shows.
  EXPECT_FALSE(loc.AddRawString("Here", "again"));
  EXPECT_FALSE(loc.AddRawString("", "empty key"));
  // The fallback is used only when the key is missing.
  EXPECT_EQ(loc.GetString("Here", "unused"), "value");
  EXPECT_EQ(loc.GetString("Missing"), "");
  EXPECT_EQ(loc.GetString("Missing", "<Missing>"), "<Missing>");
  EXPECT_TRUE(loc.RemoveRawString("Here"));
  EXPECT_FALSE(loc.RemoveRawString("Here"));
  EXPECT_FALSE(loc.HasRawString("Here"));
}

TEST(LocalizationServiceTest, TheDictionaryParserCanBeReplaced) {
  fw::LocalizationService loc(Language::English);
  std::string seenText;
  int seenData = 0;
  // The replacement receives the service as an argument, and its return value becomes that of
  // ParseData. The any_cast throws if the data holds anything but an int, so the call below has to
  // pass one.
  loc.SetDictionaryParser([&](fw::LocalizationService& s, std::string_view text, const std::any& data) {
    seenText = text;
    seenData = std::any_cast<int>(data);
    return s.AddRawString("k", "v");
  });
  // This text is not XML, so success shows that the default parser no longer runs.
  EXPECT_TRUE(loc.ParseData("anything", 42));
  EXPECT_EQ(seenText, "anything");
  EXPECT_EQ(seenData, 42);
  EXPECT_EQ(loc.GetString("k"), "v");

  // Null removes the parser and does not bring the default back: the dictionary that parses in
  // other tests is now refused.
  loc.SetDictionaryParser(nullptr);
  engine::LogCapture log;
  EXPECT_FALSE(loc.ParseData(kDictionary));
  EXPECT_TRUE(log.Contains("no dictionary parser"));
}

TEST(LocalizationServiceTest, LanguageCanBeChangedAtRunTime) {
  fw::LocalizationService loc;
  EXPECT_EQ(loc.GetLanguage(), Language::ChineseSimplified);
  loc.SetLanguage(Language::English);
  // Calls the parser directly with the service as its target. The language has to be set first,
  // because it decides which dictionary is read.
  EXPECT_TRUE(fw::ParseXmlDictionary(loc, kDictionary));
  EXPECT_EQ(loc.GetString("Game.Name"), "Food Street");
  loc.SetLanguage(static_cast<Language>(99));  // kept as it is; matches no dictionary
  EXPECT_EQ(static_cast<int>(loc.GetLanguage()), 99);
}

}  // namespace
