#pragma once
// Outbound calls to the phone's host activity, made by method name with text arguments.
#include <optional>
#include <string>
#include <vector>

namespace engine {

using HostArgs = std::vector<std::string>;

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  // A call the host cannot answer (no host, unknown method, wrong return kind) gives nullopt;
  // the caller chooses its own fallback.
  virtual void Call(const std::string& method, const HostArgs& args = {}) = 0;
  virtual std::optional<bool> CallBool(const std::string& method, const HostArgs& args = {}) = 0;
  virtual std::optional<std::string> CallString(const std::string& method,
                                                const HostArgs& args = {}) = 0;
  virtual std::optional<int> CallInt(const std::string& method, const HostArgs& args = {}) = 0;

  // Once per frame at the inbound step, before the inbox is delivered, so a host that holds
  // answers back can post the ones now due.
  virtual void Tick() {}
};

}  // namespace engine
