/*
 * Plays the host's side of a call from tables filled beforehand. A call that returns a value is
 * journalled first, then its answer is looked up, and last its script runs, so replies due at once
 * are already in the inbox when the caller gets the value. Later replies wait in held_ until
 * enough calls of Tick have passed. Answers and scripts use the same key, the method and its first
 * argument, where an empty string stands for any argument.
 */
#include "engine/host/scripted_host.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

// Arguments are joined as they are, without quotes or escapes: one argument "a,b" and two
// arguments "a" and "b" both read method(a,b).
std::string HostCall::ToString() const {
  std::string out = method + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ",";
    out += args[i];
  }
  return out + ")";
}

ScriptedHost::ScriptedHost(HostInbox& inbox, std::filesystem::path dataFolder)
    : inbox_(inbox), dataFolder_(std::move(dataFolder)) {}

// Each setter overwrites what its key held, even a value of another kind: AnswerInt after
// AnswerBool for the same method leaves only the int, and CallBool then returns nullopt.
void ScriptedHost::AnswerBool(const std::string& method, bool value) {
  answers_[{method, ""}] = value;
}
void ScriptedHost::AnswerBool(const std::string& method, const std::string& firstArg, bool value) {
  answers_[{method, firstArg}] = value;
}
void ScriptedHost::AnswerString(const std::string& method, std::string value) {
  answers_[{method, ""}] = std::move(value);
}
void ScriptedHost::AnswerString(const std::string& method, const std::string& firstArg,
                                std::string value) {
  answers_[{method, firstArg}] = std::move(value);
}
void ScriptedHost::AnswerInt(const std::string& method, int value) {
  answers_[{method, ""}] = value;
}
void ScriptedHost::AnswerInt(const std::string& method, const std::string& firstArg, int value) {
  answers_[{method, firstArg}] = value;
}

void ScriptedHost::QueueScript(const std::string& method, const std::string& firstArg,
                               HostScript script) {
  scripts_[{method, firstArg}].queued.push_back(std::move(script));
}

void ScriptedHost::SetDefaultScript(const std::string& method, const std::string& firstArg,
                                    HostScript script) {
  // An empty script still fills the optional, so it counts as a default and keeps RunScript from
  // falling back to the any-argument entry.
  scripts_[{method, firstArg}].fallback = std::move(script);
}

std::vector<std::string> ScriptedHost::JournalLines() const {
  std::vector<std::string> lines;
  lines.reserve(journal_.size());
  for (const HostCall& call : journal_) lines.push_back(call.ToString());
  return lines;
}

std::filesystem::path ScriptedHost::AnalyticsPath() const {
  // Without the check an empty folder would give a relative path in the working directory.
  return dataFolder_.empty() ? std::filesystem::path{} : dataFolder_ / kAnalyticsFile;
}

void ScriptedHost::Record(const std::string& method, const HostArgs& args,
                          HostCall::Returns returns) {
  journal_.push_back(HostCall{method, args, returns});
}

template <class T>
std::optional<T> ScriptedHost::Answer(const std::string& method, const HostArgs& args) {
  // The test for no arguments comes first because front() needs an element. An entry for the first
  // argument wins even if its value is of the wrong kind; the any-argument entry is not tried
  // then.
  auto it = args.empty() ? answers_.end() : answers_.find({method, args.front()});
  if (it == answers_.end()) it = answers_.find({method, ""});
  const std::string shown = HostCall{method, args, {}}.ToString();
  if (it == answers_.end()) {
    LOG_ERROR("host: no answer for {}", shown);
    return std::nullopt;
  }
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  LOG_ERROR("host: the answer for {} is of another kind", shown);
  return std::nullopt;
}

void ScriptedHost::RunScript(const std::string& method, const HostArgs& args) {
  auto it = args.empty() ? scripts_.end() : scripts_.find({method, args.front()});
  // An entry for this argument whose queue has run dry and which has no default counts as absent,
  // so the any-argument entry serves the call.
  if (it == scripts_.end() || (it->second.queued.empty() && !it->second.fallback)) {
    it = scripts_.find({method, ""});
  }
  if (it == scripts_.end()) return;
  Scripts& scripts = it->second;
  HostScript script;
  if (!scripts.queued.empty()) {
    // A queued script is moved out and removed, as it serves one call; the default is copied,
    // since the loop below empties the strings of its script.
    script = std::move(scripts.queued.front());
    scripts.queued.pop_front();
  } else if (scripts.fallback) {
    script = *scripts.fallback;
  }
  int frames = 0;
  for (HostReply& reply : script) {
    // Delays add up along the script, and a negative one counts as 0: delays of 2, 0 and 3 fall
    // due after 2, 2 and 5 frames.
    frames += std::max(reply.afterFrames, 0);
    HostMessage message{std::move(reply.object), std::move(reply.method), std::move(reply.text)};
    if (frames == 0) {
      inbox_.Post(std::move(message));
    } else {
      held_.push_back(Held{std::move(message), frames});
    }
  }
}

void ScriptedHost::Tick() {
  // A reply held for N frames is posted at the (N+1)th tick: with the tick just before delivery,
  // it reaches the game N frames after one posted at once.
  std::vector<Held> still;
  // Waiting replies keep their order in `still`, so those due on the same tick are posted in the
  // order they were held.
  for (Held& held : held_) {
    if (held.framesLeft == 0) {
      inbox_.Post(std::move(held.message));
    } else {
      --held.framesLeft;
      still.push_back(std::move(held));
    }
  }
  held_ = std::move(still);
}

void ScriptedHost::WriteAnalytics(const HostArgs& args) {
  if (args.size() != 1) {
    LOG_ERROR("host: {} takes one event, got {} arguments", kAnalyticsMethod, args.size());
    return;
  }
  // Re-written compactly so that every event is exactly one line, whatever text came in.
  auto event = nlohmann::ordered_json::parse(args[0], nullptr, false);
  // Parsing is told not to throw, so malformed text arrives here as a discarded value.
  if (event.is_discarded() || !event.is_object()) {
    LOG_ERROR("host: analytics event is not a JSON object: {}", args[0]);
    return;
  }
  // This comes after the checks, so a bad event is logged even when no file is kept.
  if (dataFolder_.empty()) return;
  std::error_code ec;
  // The error code keeps this from throwing; a folder that could not be made shows when the file
  // fails to open.
  std::filesystem::create_directories(dataFolder_, ec);
  std::ofstream out(AnalyticsPath(), std::ios::app | std::ios::binary);
  out << event.dump() << '\n';
  if (!out) LOG_ERROR("host: cannot append to {}", AnalyticsPath().string());
}

void ScriptedHost::Call(const std::string& method, const HostArgs& args) {
  // Recorded before the event is checked, so a rejected event is in the journal too, and its
  // script still runs.
  Record(method, args, HostCall::Returns::kNothing);
  if (method == kAnalyticsMethod) WriteAnalytics(args);
  RunScript(method, args);
}

std::optional<bool> ScriptedHost::CallBool(const std::string& method, const HostArgs& args) {
  Record(method, args, HostCall::Returns::kBool);
  // A missing answer does not stop the script: its replies go out although the caller gets
  // nullopt.
  auto answer = Answer<bool>(method, args);
  RunScript(method, args);
  return answer;
}

std::optional<std::string> ScriptedHost::CallString(const std::string& method,
                                                    const HostArgs& args) {
  Record(method, args, HostCall::Returns::kString);
  auto answer = Answer<std::string>(method, args);
  RunScript(method, args);
  return answer;
}

std::optional<int> ScriptedHost::CallInt(const std::string& method, const HostArgs& args) {
  Record(method, args, HostCall::Returns::kInt);
  auto answer = Answer<int>(method, args);
  RunScript(method, args);
  return answer;
}

}  // namespace engine
