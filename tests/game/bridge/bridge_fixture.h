#pragma once
// A headless advert object in a boot scene, talking to a scripted host, with its own switches
// and a timer service driven by the engine's frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/host/scripted_host.h"
#include "engine/json/json.h"
#include "game/bridge/ad_backend_manager.h"
#include "game/bridge/ad_manager.h"

namespace ladle_test {

// Repeating timers in game seconds: interval, repeat count (0 endless), first delay, callback.
class FrameTimers {
 public:
  void Add(float interval, int repeatCount, float firstDelay, std::function<void()> fn) {
    timers_.push_back(Timer{interval, repeatCount, now_ + firstDelay, std::move(fn)});
  }
  void Advance(double dt) {
    now_ += dt;
    for (size_t i = 0; i < timers_.size(); ++i) {
      while (timers_[i].left >= 0 && now_ + 1e-9 >= timers_[i].next) {
        timers_[i].fn();
        timers_[i].next += timers_[i].interval;
        if (timers_[i].left > 0 && --timers_[i].left == 0) timers_[i].left = -1;
      }
    }
  }
  size_t Count() const { return timers_.size(); }
  float IntervalOf(size_t i) const { return timers_.at(i).interval; }

 private:
  struct Timer {
    float interval;
    int left;  // 0 endless, -1 done
    double next;
    std::function<void()> fn;
  };
  double now_ = 0;
  std::vector<Timer> timers_;
};

class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() : host(engine.hostInbox()) {
    engine.SetHost(&host);
    engine.localHour = [this] { return hour; };
    engine.AddLateHook([this](double scaledDt, double) { timers.Advance(scaledDt); });
    backend.SetTimerService([this](float interval, int count, float first, std::function<void()> fn) {
      timers.Add(interval, count, first, std::move(fn));
    });
    auto* object = engine::GameObject::Create("AdManager");
    ads = object->AddComponent<game::AdManager>();
    ads->SetBackend(&backend);
    backend.SetAdManager(ads);
  }

  ~BridgeTest() override { engine.SetHost(nullptr); }

  // Switches as a configuration reply would leave them.
  void SwitchOn(bool reward, bool full = false, bool inter = false, bool banner = false) {
    backend.IsInit = true;
    backend.IsRewardAdEnabled = reward;
    backend.IsFullAdEnabled = full;
    backend.IsInterAdEnabled = inter;
    backend.IsBannerAdEnabled = banner;
  }

  // Every call but the analytics hand-overs, in order.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const engine::HostCall& call : host.Journal())
      if (call.method != engine::ScriptedHost::kAnalyticsMethod) out.push_back(call.ToString());
    return out;
  }
  // The analytics events handed to the host, parsed.
  std::vector<engine::json::Json> Events() const {
    std::vector<engine::json::Json> out;
    for (const engine::HostCall& call : host.Journal())
      if (call.method == engine::ScriptedHost::kAnalyticsMethod)
        out.push_back(engine::json::Json::parse(call.args.at(0)));
    return out;
  }
  std::vector<std::string> EventIds() const {
    std::vector<std::string> out;
    for (const auto& e : Events()) out.push_back(e.value("eventId", "?"));
    return out;
  }

  // A callback that records what it hears.
  game::AdManager::RewardCallback Recorder() {
    return [this](const std::string& token) { heard.push_back(token); };
  }

  engine::Engine engine;
  engine::ScriptedHost host;
  game::AdBackendManager backend;
  FrameTimers timers;
  game::AdManager* ads = nullptr;
  std::vector<std::string> heard;
  int hour = 12;
};

}  // namespace ladle_test
