#pragma once
// The host's answer about a rewarded video: a token, for "AdFail" optionally followed by
// "|code" and "|code|message".
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct AdAnswer {
  enum class Kind { kShow, kClick, kSuccess, kFail, kUnknown };
  Kind kind = Kind::kUnknown;
  std::string token;  // the first part, as the host sent it (what the requester hears)
  std::string errCode;
  std::string errMsg;

  // Success and failure end a request; "AdShow", "AdClick" and unknown tokens leave it open.
  bool Terminal() const { return kind == Kind::kSuccess || kind == Kind::kFail; }
};

// Empty text gives nullopt. Tokens match exactly (case included). Only "AdFail" reads further
// parts: two parts give the code, three the code and the message, any other count neither.
std::optional<AdAnswer> ParseAdAnswer(std::string_view text);

}  // namespace game
