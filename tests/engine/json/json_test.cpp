/*
 * Pins down how numbers and records travel between C++ values and JSON text: the layout of written
 * numbers, the handling of bad text, and the typed readers. Several tests run a table of inputs
 * through one function and compare exact results, while the round-trip tests feed written text
 * back through the parser. The readers share one rule: a refused read returns false and leaves the
 * caller's variable as it was. Where messages are checked, the LogCapture has to exist before the
 * call that logs.
 */
#include "engine/json/json.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cstring>
#include <random>

#include "engine/log.h"
#include "engine/text/number_parse.h"

using namespace engine;
using namespace engine::json;

TEST(JsonFloat, WrittenWithShortestDigitsAndWholeValuesKeepPointZero) {
  struct Case {
    float value;
    const char* text;
  };
  // Whole values keep ".0" so they still read as floats, negative zero keeps its sign, and
  // exponents carry at least two digits, as in 1e-07.
  const Case cases[] = {
      {0.7f, "0.7"},
      {0.1f, "0.1"},
      {1.5f, "1.5"},
      {3000.0f, "3000.0"},
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {-2.0f, "-2.0"},
      {1e-7f, "1e-07"},
      {123456.79f, "123456.79"},
      {16777216.0f, "16777216.0"},
      {3e10f, "30000000000.0"},
      {1e20f, "1e+20"},
      {FLT_MAX, "3.4028235e+38"},
      {FLT_MIN, "1.1754944e-38"},
      {1e-45f, "1e-45"},
  };
  // Each value is formatted alone and again as an object member. Both must use the float's own
  // shortest digits: 0.7f widened to double first would come out as 0.699999988079071.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloat(c.value), c.text);
    Json obj = Json::object();
    WriteMember(obj, "v", c.value);
    EXPECT_EQ(Dump(obj), std::string("{\"v\":") + c.text + "}");
  }
}

TEST(JsonNumber, LayoutSwitchesToExponentOutsidePlainRange) {
  struct Case {
    double value;
    const char* text;
  };
  // The first four cases sit on both sides of the lower and upper switch: 1e14 is written out in
  // full but 1e15 is not, and 0.0001 stays plain while 0.00001 becomes 1e-05.
  const Case cases[] = {
      {1e14, "100000000000000.0"}, {1e15, "1e+15"},   {123.456, "123.456"}, {0.0001, "0.0001"},
      {0.00001, "1e-05"},           {1.5e300, "1.5e+300"}, {-2.5e-10, "-2.5e-10"}, {0.1, "0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDouble(c.value), c.text);
  // Integers come back without a point, so parsing must keep them apart from floating values; only
  // 1e300 changes, gaining the plus sign.
  EXPECT_EQ(Dump(Parse(R"({"a":[1,-2,0.5,"x",null,false,{}],"b":{"c":1e300}})", "t").value()),
            R"({"a":[1,-2,0.5,"x",null,false,{}],"b":{"c":1e+300}})");
  // The byte 0xff can't occur in valid UTF-8. Dump writes the replacement character U+FFFD (ef bf
  // bd) in its place instead of failing.
  EXPECT_EQ(Dump(Json(std::string("bad \xff utf8"))), "\"bad \xef\xbf\xbd utf8\"");
}

// Whatever layout the writer picks, the digits are the float's shortest ones and read back
// to the very same float.
TEST(JsonFloat, EveryTextReadsBackToTheSameFloatWithShortestDigits) {
  // The fixed seed gives the same 20000 bit patterns on each run, so a failure can be reproduced.
  std::mt19937 rng(20261227);
  // Reduces a number's text to its significant digits, so that different layouts can be compared.
  // The exponent, sign, point and outer zeros go: "3000.0" and "3e+03" both become "3".
  auto digits = [](std::string_view s) {
    size_t e = s.find_first_of("eE");
    std::string m(s.substr(0, e));
    std::string d;
    for (char ch : m) {
      if (ch >= '0' && ch <= '9') d += ch;
    }
    size_t first = d.find_first_not_of('0');
    // Zero has no significant digit left after stripping, so it counts as the single digit "0".
    if (first == std::string::npos) return std::string("0");
    d.erase(0, first);
    while (d.size() > 1 && d.back() == '0') d.pop_back();
    return d;
  };
  for (int i = 0; i < 20000; ++i) {
    uint32_t bits = rng();
    float f;
    // Random bits rather than random values reach tiny subnormals and huge magnitudes alike; the
    // NaN and infinity patterns among them are skipped.
    std::memcpy(&f, &bits, sizeof f);
    if (!std::isfinite(f)) continue;
    const std::string text = FormatFloat(f);
    std::optional<float> back = ParseFloat(text);
    ASSERT_TRUE(back) << text;
    // The bytes are compared because == would accept 0.0 for -0.0.
    ASSERT_EQ(std::memcmp(&*back, &f, sizeof f), 0) << text;
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    // std::to_chars without a precision gives the shortest text that reads back exactly, so its
    // digit count is the upper limit here.
    ASSERT_LE(digits(text).size(), digits(std::string_view(buf, end - buf)).size()) << text;
  }
}

TEST(JsonParse, MalformedTextIsLoggedAndAbsent) {
  LogCapture logs;
  // The second argument is the name that the log message reports, which lets the checks below tell
  // the three failures apart.
  EXPECT_FALSE(Parse("{\"a\":", "LockingData1"));
  EXPECT_FALSE(Parse("[1,2,}", "PlayerWonders"));
  EXPECT_FALSE(Parse("{\"t\":1e999}", "Huge")) << "a number beyond a double is bad text, not a crash";
  EXPECT_TRUE(logs.Contains("malformed JSON in Huge"));
  EXPECT_TRUE(logs.Contains("malformed JSON in LockingData1"));
  EXPECT_TRUE(logs.Contains("malformed JSON in PlayerWonders"));
  logs.Clear();
  EXPECT_FALSE(Parse("", "k"));
  EXPECT_FALSE(Parse("  \n", "k"));
  EXPECT_TRUE(logs.Lines().empty());  // empty text simply counts as absent
  std::optional<Json> ok = Parse(" {\"b\":1,\"a\":2} ", "k");
  ASSERT_TRUE(ok);
  EXPECT_EQ(Dump(*ok), "{\"b\":1,\"a\":2}");  // member order kept
}

TEST(JsonRead, UnknownMembersIgnoredMissingKeepDefaultsWrongShapeLogged) {
  struct Record {
    int id = 5;
    float amount = 1.5f;
    bool done = true;
    std::string name = "def";
    std::vector<int> ids = {9};
  };
  // One record mixes the cases: "extra" has no field to go to, "amount" has the wrong type, and
  // "done" is missing.
  std::optional<Json> j =
      Parse(R"({"extra":{"x":1},"id":12,"amount":"lots","name":"pad","ids":[1,2,3]})", "rec");
  ASSERT_TRUE(j);
  Record r;
  LogCapture logs;
  EXPECT_TRUE(ReadMember(*j, "id", r.id));
  EXPECT_FALSE(ReadMember(*j, "amount", r.amount));
  EXPECT_FALSE(ReadMember(*j, "done", r.done));
  EXPECT_TRUE(ReadMember(*j, "name", r.name));
  EXPECT_TRUE(ReadMember(*j, "ids", r.ids));
  EXPECT_EQ(r.id, 12);
  EXPECT_EQ(r.amount, 1.5f);
  EXPECT_TRUE(r.done);
  EXPECT_EQ(r.name, "pad");
  EXPECT_EQ(r.ids, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(logs.Count("JSON member \"amount\" has an unexpected string value"), 1u);
  EXPECT_EQ(logs.Lines().size(), 1u);  // the missing member is not an error

  int n = 3;
  EXPECT_FALSE(ReadMember(Json::array(), "id", n));  // not an object: nothing to read
  // ReadMember takes no fraction for an int, unlike NumberInto below, which cuts 3.9 to 3. The
  // next value, 4294967296, is 2^32 and would wrap to 0 if it were simply cut to 32 bits.
  EXPECT_FALSE(ReadMember(*Parse(R"({"id":1.5})", "r"), "id", n));
  EXPECT_FALSE(ReadMember(*Parse(R"({"id":4294967296})", "r"), "id", n));
  EXPECT_EQ(n, 3);
  std::vector<int> ids = {7};
  EXPECT_FALSE(ReadMember(*Parse(R"({"ids":[1,"2"]})", "r"), "ids", ids));
  EXPECT_EQ(ids, std::vector<int>{7});  // all or nothing
  float f = 0;
  EXPECT_TRUE(ReadMember(*Parse(R"({"f":3})", "r"), "f", f));  // an integer is a fine float
  EXPECT_EQ(f, 3.f);
}

TEST(JsonWrite, MembersKeepWriteOrder) {
  Json obj = Json::object();
  WriteMember(obj, "Zeta", 1);
  WriteMember(obj, "alpha", std::string("a\"b"));
  WriteMember(obj, "Mid", true);
  WriteMember(obj, "f", 0.0f);
  WriteMember(obj, "c", "text");
  // Sorting the keys would put "Mid" before "Zeta", so this text only matches if insertion order
  // is kept.
  EXPECT_EQ(Dump(obj), R"({"Zeta":1,"alpha":"a\"b","Mid":true,"f":0.0,"c":"text"})");
}

TEST(JsonIntKeyedMap, WrittenAsDecimalKeysAndReadBack) {
  const std::map<int, std::vector<int>> wonders = {{-1, {}}, {1, {3, 4}}, {12, {7}}};
  const Json j = ToJson(wonders);
  EXPECT_EQ(Dump(j), R"({"-1":[],"1":[3,4],"12":[7]})");
  std::map<int, std::vector<int>> back;
  ASSERT_TRUE(FromJson(*Parse(Dump(j), "w"), back));
  EXPECT_EQ(back, wonders);

  const std::map<int, float> levels = {{2, 0.7f}, {10, 3000.f}};
  // Keys follow the map's numeric order; sorted as text, "10" would come before "2".
  EXPECT_EQ(Dump(ToJson(levels)), R"({"2":0.7,"10":3000.0})");
  std::map<int, float> levels_back;
  ASSERT_TRUE(FromJson(*Parse(Dump(ToJson(levels)), "l"), levels_back));
  EXPECT_EQ(levels_back, levels);

  const std::map<int, std::map<int, bool>> nested = {{1, {{101, true}, {102, false}}}};
  std::map<int, std::map<int, bool>> nested_back;
  ASSERT_TRUE(FromJson(*Parse(Dump(ToJson(nested)), "n"), nested_back));
  EXPECT_EQ(nested_back, nested);
}

TEST(JsonIntKeyedMap, BadKeyOrValueLeavesMapAsItWas) {
  // The first two texts start with a good entry, so a reader that filled the map as it went would
  // leave key 1 behind. The last one pairs a padded key with one too large for an int.
  const char* texts[] = {R"({"1":[2],"x1":[3]})", R"({"1":[2],"2":"no"})", R"({"1.5":[1]})",
                         R"([1,2])", R"({" 7 ":[1],"99999999999":[2]})"};
  for (const char* t : texts) {
    std::map<int, std::vector<int>> m = {{5, {5}}};
    EXPECT_FALSE(FromJson(*Parse(t, "m"), m)) << t;
    EXPECT_EQ(m.size(), 1u) << t;
  }
}

// Numbers from outside (server answers, content, stored records) may be any size; reading one
// that does not fit must refuse it instead of casting out of range.
TEST(JsonNumberInto, RefusesWhatDoesNotFitAndKeepsTheOldValue) {
  struct Case {
    const char* text;
    bool intFits;
    int asInt;
    bool floatFits;
  };
  // Fractions are cut toward zero, so -3.9 gives -3. The int limits are tested at and just past
  // the edge, while a float still takes those values and refuses only magnitudes such as 1e300,
  // beyond its range of about 3.4e38.
  const Case cases[] = {
      {"42", true, 42, true},
      {"-7", true, -7, true},
      {"3.9", true, 3, true},
      {"-3.9", true, -3, true},
      {"2147483647", true, 2147483647, true},
      {"2147483648", false, 0, true},
      {"-2147483649", false, 0, true},
      {"18446744073709551615", false, 0, true},
      {"214748369999999999999999999", false, 0, true},
      {"1e300", false, 0, false},
      {"-1e300", false, 0, false},
      {"\"12\"", false, 0, false},
      {"true", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Json j = Json::parse(c.text);
    // No case yields -99, so finding it afterwards proves that the refused read wrote nothing.
    int i = -99;
    EXPECT_EQ(NumberInto(j, i), c.intFits);
    EXPECT_EQ(i, c.intFits ? c.asInt : -99);
    float f = -99.0f;
    EXPECT_EQ(NumberInto(j, f), c.floatFits);
    if (!c.floatFits) EXPECT_EQ(f, -99.0f);
  }
  std::int64_t wide = 0;
  // This is 2^53, up to which a double holds whole numbers exactly. The 1e19 below exceeds the
  // 64-bit maximum of about 9.22e18.
  EXPECT_TRUE(NumberInto(Json::parse("9007199254740992"), wide));
  EXPECT_EQ(wide, 9007199254740992LL);
  EXPECT_FALSE(NumberInto(Json::parse("1e19"), wide));
  EXPECT_THROW(NumberOrThrow<int>(Json::parse("1e10")), std::out_of_range);
}
