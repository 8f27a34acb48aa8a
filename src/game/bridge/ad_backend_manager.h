#pragma once
// The advert switches: which advert kinds may be shown this run, decided once from the
// advert-configuration service's reply and the local hour, and the auto-play timers.
#include <functional>
#include <string>

namespace game {

class AdManager;

class AdBackendManager {
 public:
  // Made on first use and kept for the run.
  static AdBackendManager& Instance();
  // Tests only: the next Instance() is a fresh one.
  static void ResetForTests();
  AdBackendManager() = default;
  AdBackendManager(const AdBackendManager&) = delete;
  AdBackendManager& operator=(const AdBackendManager&) = delete;

  // Written only here; the advert object reads them before every advert call.
  bool IsInit = false;
  bool IsRewardAdEnabled = false;
  bool IsBannerAdEnabled = false;
  bool IsInterAdEnabled = false;
  bool IsFullAdEnabled = false;
  bool IsSplashAdEnabled = false;
  float FullAdAutoPlayInterval = 0;
  float InterAdAutoPlayInterval = 0;

  // The timer service's AddTimer: repeat interval, repeat count (0: without end), first delay,
  // callback, all in game seconds. Unset: the game's TimerManager.
  using AddTimerFn =
      std::function<void(float interval, int repeatCount, float firstDelay, std::function<void()>)>;
  void SetTimerService(AddTimerFn addTimer) { addTimer_ = std::move(addTimer); }
  // The advert object to ask and to drive; unset: AdManager::Instance().
  void SetAdManager(AdManager* manager) { manager_ = manager; }

  // Once per run, at the game's start: without the service only rewarded videos go on; otherwise
  // the request is sent and the reply applied when it arrives.
  void InitBackend();
  // Applies a reply body (the empty text: the request failed). Only the first call counts.
  void OnConfigReply(const std::string& body);

 private:
  AdManager* Manager() const;
  void StartAutoPlay(float interval, void (AdManager::*play)());

  AddTimerFn addTimer_;
  AdManager* manager_ = nullptr;
  bool replied_ = false;
};

}  // namespace game
