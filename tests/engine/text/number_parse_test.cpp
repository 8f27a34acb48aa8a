/*
 * Runs the number parsers over tables of text and expected result, where an empty optional means
 * the text is refused as a whole.
 */
#include "engine/text/number_parse.h"

#include <gtest/gtest.h>

#include <climits>

using namespace engine;

TEST(NumberParse, IntegersTrimBlanksAcceptPlusAndRejectJunk) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {"42", 42},          {" \t42\r\n", 42}, {"+7", 7},          {"-7", -7},
      {"0", 0},            {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
      {"2147483648", {}},  {"", {}},          {"   ", {}},        {"+", {}},
      {"+-1", {}},         {"++1", {}},       {"1 2", {}},        {"12a", {}},
      {"1.5", {}},         {"+ 1", {}},       {"0x10", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.expected) << "'" << c.text << "'";
  // Beyond the int limit of 2147483647, so this value needs the 64-bit parser.
  EXPECT_EQ(ParseInt64("9999999999"), 9999999999LL);
}

TEST(NumberParse, FloatsIgnoreLocaleAndRejectNonFinite) {
  struct Case {
    const char* text;
    std::optional<float> expected;
  };
  const Case cases[] = {
      {"0.7", 0.7f}, {" +1.5 ", 1.5f}, {"-2", -2.f}, {"1e-7", 1e-7f}, {"3000", 3000.f},
      {".5", 0.5f},  {"1,5", {}},      {"", {}},     {"inf", {}},     {"nan", {}},
      {"1e40", {}},  {"1.5f", {}},
  };
  // Compared exactly, so the parser must return the same float as the compiler's literal. 1e40 is
  // refused because the largest float is about 3.4e38.
  for (const Case& c : cases) EXPECT_EQ(ParseFloat(c.text), c.expected) << "'" << c.text << "'";
  EXPECT_EQ(ParseDouble("0.1"), 0.1);
  EXPECT_EQ(TrimBlanks("\v\f x \n"), "x");
}
