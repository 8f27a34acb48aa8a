/*
 * Runs the rich text parser over a table of strings and compares the resulting lines and coloured
 * runs exactly with the expected ones.
 */
#include <gtest/gtest.h>

#include "desktop/rich_text.h"

using desktop::ParseRichText;
using desktop::TextRun;
using engine::Color;

namespace {

constexpr Color kBase{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

struct RichCase {
  const char* text;
  bool rich;
  // The outer list holds the lines and the inner one the runs within a line, each a text with its
  // colour.
  std::vector<std::vector<TextRun>> lines;
};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, SplitsIntoColouredRunsPerLine) {
  // The comparison is exact, so neighbouring text of one colour has to come back as a single run.
  EXPECT_EQ(ParseRichText(GetParam().text, kBase, GetParam().rich), GetParam().lines);
}

// Bold and size tags vanish without splitting a run, and an open colour carries over a line break.
// An eight digit colour ends in its alpha: hex 80 is 128, hence 128 / 255. With rich off, tags are
// ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTest,
    ::testing::Values(
        RichCase{"plain", true, {{{"plain", kBase}}}},
        RichCase{"a<color=#ff0000>b</color>c", true, {{{"a", kBase}, {"b", kRed}, {"c", kBase}}}},
        RichCase{"<color=#ff000080>x</color>", true, {{{"x", {1, 0, 0, 128.0f / 255}}}}},
        RichCase{"<color=red>x</color>", true, {{{"x", kRed}}}},
        RichCase{"<b>bold</b> <size=40>big</size>", true, {{{"bold big", kBase}}}},
        RichCase{"one\n<color=#ff0000>two\nthree</color>", true, {{{"one", kBase}}, {{"two", kRed}}, {{"three", kRed}}}},
        RichCase{"<color=#ff0000>x</color>", false, {{{"<color=#ff0000>x</color>", kBase}}}},
        // Broken or unknown tags stay as text; a stray close tag changes nothing.
        RichCase{"a<color=#zz>b", true, {{{"a<color=#zz>b", kBase}}}},
        RichCase{"1 < 2 </color>", true, {{{"1 < 2 ", kBase}}}},
        RichCase{"<u>u</u>", true, {{{"<u>u</u>", kBase}}}}));

}  // namespace
