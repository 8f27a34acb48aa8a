/*
 * Checks the parsing of separated text from data: a point of three numbers, and arrays of a chosen
 * element type. A bad point gives a default vector and a log line, while a bad array gives no
 * value at all, so callers can tell failure from a result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "game/frame/tool.h"

using engine::Vec3;
using game::Tool;

namespace {

struct PointCase {
  const char* text;
  Vec3 point;
  bool logged;
};

TEST(ToolTest, GetPointFromString) {
  // Exactly three parts are needed. Spaces around a number and a leading plus are accepted; a
  // decimal comma, an empty part or another separator is not.
  for (PointCase c : {PointCase{"1.5|0|-3", {1.5f, 0, -3}, false}, PointCase{" 2 |+4|5 ", {2, 4, 5}, false},
                      PointCase{"1|2", {}, true}, PointCase{"1|2|3|4", {}, true}, PointCase{"", {}, true},
                      PointCase{"a|2|3", {}, true}, PointCase{"1||3", {}, true}, PointCase{"1,5|0|0", {}, true},
                      PointCase{"1.5;0;3", {}, true}}) {
    engine::LogCapture log;
    EXPECT_EQ(Tool::GetPointFromString(c.text), c.point) << c.text;
    EXPECT_EQ(log.Contains("wrong coord!!!"), c.logged) << c.text;
  }
}

TEST(ToolTest, GetArrayOfFloats) {
  EXPECT_FALSE(Tool::GetArray<float>("", '|').has_value()) << "empty text is no array at all";
  EXPECT_EQ(Tool::GetArray<float>("-120|340.5|0", '|'), (std::vector<float>{-120, 340.5f, 0}));
  EXPECT_EQ(Tool::GetArray<float>("7", '|'), (std::vector<float>{7}));
  EXPECT_EQ(Tool::GetArray<int>("3,4,5", ','), (std::vector<int>{3, 4, 5}));
  // An empty part is a valid string, though the same gap makes a numeric array fail.
  EXPECT_EQ(Tool::GetArray<std::string>("a||b", '|'), (std::vector<std::string>{"a", "", "b"}));

  engine::LogCapture log;
  EXPECT_FALSE(Tool::GetArray<float>("1|x|3", '|').has_value());
  EXPECT_FALSE(Tool::GetArray<int>("1|2.5", '|').has_value());
  EXPECT_FALSE(Tool::GetArray<float>("1|", '|').has_value()) << "a trailing separator leaves an empty part";
  // One line per failed call, however many parts the text has.
  EXPECT_EQ(log.Count("cannot be converted"), 3u);
  EXPECT_TRUE(log.Contains("'x' in '1|x|3'"));
}

}  // namespace
