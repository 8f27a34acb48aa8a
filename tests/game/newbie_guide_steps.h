#pragma once
// The steps of the "NewbieGuide" analytics a scripted host was handed, in order.
#include <string>
#include <vector>

#include "engine/host/scripted_host.h"
#include "engine/json/json.h"

namespace game {

inline std::vector<int> NewbieGuideSteps(const engine::ScriptedHost& host) {
  std::vector<int> out;
  for (const engine::HostCall& call : host.Journal()) {
    if (call.method != engine::ScriptedHost::kAnalyticsMethod) continue;
    engine::json::Json j = engine::json::Json::parse(call.args.at(0));
    if (j.value("eventId", "") == "NewbieGuide") out.push_back(std::stoi(j.value("step", "0")));
  }
  return out;
}

}  // namespace game
