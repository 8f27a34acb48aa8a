/*
 * Checks how the text of an ad answer is cut at the '|' signs into a token, an error code and a
 * message, and which kinds end the ad. One parameterised test runs the whole table; empty text has
 * a test of its own.
 */
#include "game/bridge/ad_answer.h"

#include <gtest/gtest.h>

using game::AdAnswer;
using game::ParseAdAnswer;

namespace {

struct AnswerCase {
  const char* text;
  AdAnswer::Kind kind;
  const char* token;
  const char* errCode;
  const char* errMsg;
  // True in the table for success and failure only; show, click and unknown tokens leave the ad
  // open.
  bool terminal;
};

class AnswerParsing : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerParsing, SplitsTheTokenAndTheFailureDetails) {
  const AnswerCase& c = GetParam();
  const auto answer = ParseAdAnswer(c.text);
  // Stops the test here, as the lines below dereference the optional.
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->kind, c.kind);
  EXPECT_EQ(answer->token, c.token);
  EXPECT_EQ(answer->errCode, c.errCode);
  EXPECT_EQ(answer->errMsg, c.errMsg);
  EXPECT_EQ(answer->Terminal(), c.terminal);
}

using K = AdAnswer::Kind;
INSTANTIATE_TEST_SUITE_P(
    Tokens, AnswerParsing,
    ::testing::Values(
        AnswerCase{"AdShow", K::kShow, "AdShow", "", "", false},
        AnswerCase{"AdClick", K::kClick, "AdClick", "", "", false},
        AnswerCase{"AdSuccess", K::kSuccess, "AdSuccess", "", "", true},
        AnswerCase{"AdFail", K::kFail, "AdFail", "", "", true},
        AnswerCase{"AdFail|3", K::kFail, "AdFail", "3", "", true},
        AnswerCase{"AdFail|3|no fill", K::kFail, "AdFail", "3", "no fill", true},
        AnswerCase{"AdFail|3|no fill|extra", K::kFail, "AdFail", "", "", true},
        AnswerCase{"AdFail||", K::kFail, "AdFail", "", "", true},
        // Only a failure carries details; other tokens ignore what follows.
        AnswerCase{"AdSuccess|1|2", K::kSuccess, "AdSuccess", "", "", true},
        AnswerCase{"adsuccess", K::kUnknown, "adsuccess", "", "", false},
        AnswerCase{"Reward", K::kUnknown, "Reward", "", "", false},
        AnswerCase{"|AdSuccess", K::kUnknown, "", "", "", false}));

// Differs from "|AdSuccess", which does give an answer, of unknown kind and with an empty token.
TEST(AnswerParsing, EmptyTextIsNoAnswer) { EXPECT_FALSE(ParseAdAnswer("").has_value()); }

}  // namespace
