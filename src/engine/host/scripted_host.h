#pragma once
// A host that follows a script: used headless by tests and as the desktop's stand-in for the
// phone. Answers are configured per method (and optionally per first argument), every call is
// journalled, analytics events go to analytics.jsonl, and calls can trigger scripted messages
// back to the game, posted at once or some frames later. Main thread only, like the game's calls.
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/host/host_bridge.h"
#include "engine/host/host_inbox.h"

namespace engine {

struct HostCall {
  enum class Returns { kNothing, kBool, kString, kInt };
  std::string method;
  HostArgs args;
  Returns returns = Returns::kNothing;

  // method(arg1,arg2): compact form for asserting on call order.
  std::string ToString() const;
};

// One message a scripted call sends back to the game.
struct HostReply {
  std::string object;  // receiver name in the inbox
  std::string method;
  std::string text;
  int afterFrames = 0;  // frames after the previous reply of its script (the first: after the call)
};
using HostScript = std::vector<HostReply>;

class ScriptedHost : public HostBridge {
 public:
  // The method whose single argument is one analytics event as JSON text.
  static constexpr const char* kAnalyticsMethod = "SendAdEvent";
  static constexpr const char* kAnalyticsFile = "analytics.jsonl";

  // An empty data folder keeps analytics in the journal only.
  explicit ScriptedHost(HostInbox& inbox, std::filesystem::path dataFolder = {});

  // Answers. The one given with a first argument wins over the one without; a call with no
  // answer of its kind fails (nullopt), as it does when no host is present.
  void AnswerBool(const std::string& method, bool value);
  void AnswerBool(const std::string& method, const std::string& firstArg, bool value);
  void AnswerString(const std::string& method, std::string value);
  void AnswerString(const std::string& method, const std::string& firstArg, std::string value);
  void AnswerInt(const std::string& method, int value);
  void AnswerInt(const std::string& method, const std::string& firstArg, int value);

  // Scripts of messages sent back when a call of `method` with first argument `firstArg` (empty:
  // any) arrives. Queued scripts serve one call each, in order; the default serves any matching
  // call when none is queued. An empty script means "no answer".
  void QueueScript(const std::string& method, const std::string& firstArg, HostScript script);
  void SetDefaultScript(const std::string& method, const std::string& firstArg, HostScript script);

  const std::vector<HostCall>& Journal() const { return journal_; }
  std::vector<std::string> JournalLines() const;
  void ClearJournal() { journal_.clear(); }
  // Scripted messages not yet posted to the inbox.
  size_t HeldReplies() const { return held_.size(); }
  std::filesystem::path AnalyticsPath() const;

  void Call(const std::string& method, const HostArgs& args = {}) override;
  std::optional<bool> CallBool(const std::string& method, const HostArgs& args = {}) override;
  std::optional<std::string> CallString(const std::string& method,
                                        const HostArgs& args = {}) override;
  std::optional<int> CallInt(const std::string& method, const HostArgs& args = {}) override;
  void Tick() override;

 private:
  using Key = std::pair<std::string, std::string>;  // method, first argument ("" = any)
  using Value = std::variant<bool, int, std::string>;
  struct Scripts {
    std::deque<HostScript> queued;
    std::optional<HostScript> fallback;
  };
  struct Held {
    HostMessage message;
    int framesLeft;
  };

  void Record(const std::string& method, const HostArgs& args, HostCall::Returns returns);
  template <class T>
  std::optional<T> Answer(const std::string& method, const HostArgs& args);
  void RunScript(const std::string& method, const HostArgs& args);
  void WriteAnalytics(const HostArgs& args);

  HostInbox& inbox_;
  std::filesystem::path dataFolder_;
  std::map<Key, Value> answers_;
  std::map<Key, Scripts> scripts_;
  std::vector<Held> held_;
  std::vector<HostCall> journal_;
};

}  // namespace engine
