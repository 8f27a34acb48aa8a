#pragma once
// The one object through which the game talks to the phone's host: rewarded videos, full-screen,
// interstitial and banner adverts, analytics events and the host's queries. It sits in the boot
// scene; the host's answers reach it through the engine's host inbox under `HostObjectName`.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/host/host_bridge.h"
#include "engine/http/http_client.h"
#include "game/bridge/ad_type.h"
#include "game/bridge/analytics_events.h"

namespace game {

class AdBackendManager;
struct AdAnswer;

class AdManager : public engine::Component {
 public:
  using RewardCallback = std::function<void(const std::string& rewardAction)>;
  using CloseAction = std::function<void()>;
  using TextCallback = std::function<void(const std::string& text)>;

  static constexpr const char* kShowRewardResult = "HandleShowReawrdResult";
  static constexpr const char* kFullScreenFinish = "HandleFullScreenFinish";

  // The advert object of the boot scene; null before it wakes. Kept until it is destroyed.
  static AdManager* Instance();

  AdManager();
  ~AdManager() override;

  // Settings of the advert object (content config).
  // Adverts off, host calls skipped (the developer panel sets it). Set in the boot scene it holds
  // only while the host allows the developer tools; otherwise it is dropped on waking.
  bool NeedCloseAd = false;
  bool NoServerBackend = true;   // do not ask the advert-configuration service
  std::string ConfigHost;        // "http://host[:port]" of that service
  std::string ConfigGameId;      // the game's id at that service
  std::string HostObjectName = "AdManager";  // the name the host addresses its answers to

  // The profile's version, answered by GetGameVersion while NeedCloseAd is set or the host
  // cannot answer. Unset: 0.
  std::function<int()> profileVersion;
  // Which switches to read; unset: AdBackendManager::Instance().
  void SetBackend(AdBackendManager* backend) { backend_ = backend; }
  AdBackendManager& Backend() const;

  void Awake() override;
  void OnDestroy() override;

  // --- Rewarded videos -------------------------------------------------------------------------
  // The callback hears "AdShow", "AdClick", "AdSuccess" or "AdFail" (or an unknown token) on the
  // main thread; with adverts off, under NeedCloseAd, or when no video is ready, it hears the
  // outcome before this returns. A request ends at "AdSuccess" or "AdFail".
  void ShowRewardedAd(const std::string& sceneId, ADType adType, RewardCallback rewardAction);
  void HandleShowReawrdResult(const std::string& result);
  bool HasPendingReward() const { return static_cast<bool>(rewardCallback_); }

  // --- Other kinds -------------------------------------------------------------------------------
  void ShowFullScreenAd(const std::string& sceneId, ADType adType, CloseAction closeAction);
  void HandleFullScreenFinish(const std::string& message);
  void ShowInsertAd(const std::string& sceneId);
  void ShowBannerAd(const std::string& sceneId);
  void ShowBanner() { ShowBannerAd("10001"); }
  void HideBannerAd();
  void AutoPlayFullAd();
  void AutoPlayInterAd();

  // --- Host queries ------------------------------------------------------------------------------
  bool IsRewardADReady();
  bool IsFullScreenReady();
  std::string GetChannelId();
  int GetGameVersion();
  bool IsEnableGMTool();
  // The host's own answer to "IsEnableGMTool", whatever NeedCloseAd says: the developer switch.
  bool DeveloperToolsAllowed();

  // --- Advert configuration request --------------------------------------------------------------
  // GET {ConfigHost}/release/config/getAdConfig?... ; the callback hears the body, or the empty
  // text on any failure, on the main thread in a later frame.
  void GetServerConfig(const std::string& gameId, const std::string& channelId,
                       TextCallback callback);
  void DoHttpGet(const std::string& url, TextCallback callback);
  static std::string ConfigUrl(const std::string& host, const std::string& gameId,
                               const std::string& channelId);
  // For tests; applies to requests started afterwards.
  void SetHttpTimeout(std::chrono::milliseconds timeout);

  // --- Analytics ---------------------------------------------------------------------------------
  void SendGameStep(int step);
  void SendEnterGameSceneEvent(int totalGold, int sceneId);
  void SendCashChangeEvent(int sceneId, int totalGold, int num, int reason, int debug);
  void SendStaffLevelUpEvent(int totalGold, int npcId, int sceneId, int level, int cost,
                             float duration);
  void SendNewbieGuide(int step, int totalGold, int sceneId, float duration);
  void SendUnlockStaff(int totalGold, int npcId, int sceneId, float duration);
  void SendUnlockBuilding(int totalGold, int buildingId, int sceneId, float duration);
  void SendBuildingLevelUp(int totalGold, int buildingId, int level, int sceneId, float duration);
  void SendBuySkinEvent(int totalGold, int sceneId, int skinId, int way);
  void SendUnlockProgressEvent(int totalGold, int sceneId, int unlockId, float duration);
  void SendCashTakeEvent(int totalGold, int sceneId, int curTakeGold);
  void SendBuyMeatEvent(int totalGold, int sceneId, int toolID, int cost, int gameTime);
  void SendOpenComment(int totalGold, int sceneId, int goods, float score);
  void SendUnlockArchives(int totalGold, int sceneId, int archivesId, int gameTime);
  void SendRewardAdRequestEvent(ADType type);
  void SendRewardAdShowEvent(ADType type);
  void SendRewardAdClickEvent(ADType type);
  void SendRewardAdSuccessEvent(ADType type);
  void SendRewardAdFailEvent(ADType type, const std::string& errCode, const std::string& errMsg);
  // Adds "eventId" to the fields already set and hands the event to the host.
  void SendAdEvent(const std::string& eventName);

 private:
  bool RewardOn() const;
  bool FullOn() const;
  bool InterOn() const;
  bool BannerOn() const;
  void Send(analytics::Event event);
  void HandOver();
  void ReportAnswer(const AdAnswer& answer);
  // Host calls; every "callJava" is skipped under NeedCloseAd.
  void CallJava(const std::string& message, const std::string& argument);
  engine::HostBridge* Host() const;
  // The host for calls that return nothing; without one, says so once.
  engine::HostBridge* HostForSending();
  engine::HttpClient& Http();

  static AdManager*& Slot();  // the running game's advert object

  AdBackendManager* backend_ = nullptr;
  ADType adType_ = ADType::RichManTip;
  std::string levelID_;
  bool rewardRequested_ = false;  // any rewarded request made this run
  RewardCallback rewardCallback_;
  CloseAction fullScreenCloseCallback_;
  analytics::Event params_ = analytics::Event::object();
  std::chrono::milliseconds httpTimeout_ = engine::HttpClient::kDefaultTimeout;
  std::unique_ptr<engine::HttpClient> http_;
  // Completions posted by the client may run after this object is gone; they check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool warnedNoHost_ = false;
  bool registered_ = false;
};

// Registers AdManager with the component registry so content files can carry it.
void RegisterBridgeComponents();

}  // namespace game
