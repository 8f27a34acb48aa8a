/*
 * Carries advert requests, host questions and analytics events from the game to the phone's host,
 * and brings the host's answers back to the waiting callbacks. Awake puts the object in the shared
 * slot and registers it with the host inbox; OnDestroy undoes both. Each show method first asks
 * the backend's switches, then sends a named message, and the rewarded and full-screen ones keep a
 * callback that the matching Handle method later takes out and runs. NeedCloseAd cuts through all
 * of this: nothing is sent, and requests that pass the switches are finished on the spot as if the
 * host had answered.
 */
#include "game/bridge/ad_manager.h"

#include <utility>

#include "engine/engine.h"
#include "engine/http/url.h"
#include "engine/json/json.h"
#include "engine/log.h"
#include "game/bridge/ad_answer.h"
#include "game/bridge/ad_backend_manager.h"
#include "game/frame/game_context.h"

namespace game {

namespace {
// The host matches these method names as text, so their uneven capitals must stay. "callJava"
// carries commands that return nothing, "CallJavaDirect" the readiness questions that return a
// bool.
constexpr const char* kCallJava = "callJava";
constexpr const char* kCallJavaDirect = "CallJavaDirect";
constexpr const char* kGetChannelId = "GetChannelId";
constexpr const char* kGetVersionCode = "GetVersionCode";
constexpr const char* kIsEnableGMTool = "IsEnableGMTool";
constexpr const char* kSendAdEvent = "SendAdEvent";
// The channel id given while NeedCloseAd is set, when the host is not asked.
constexpr const char* kNoAdvertChannel = "Test";
}  // namespace

AdManager* AdManager::Instance() { return Slot(); }

// Returns a reference so that Awake, OnDestroy and the destructor can assign the slot through it.
AdManager*& AdManager::Slot() { return ContextValue<struct AdManagerSlotTag, AdManager*>(); }

AdManager::AdManager() = default;

AdManager::~AdManager() {
  // Covers an object destroyed without OnDestroy. The comparison keeps an old object from clearing
  // the slot of one that has replaced it.
  if (Slot() == this) Slot() = nullptr;
}

AdBackendManager& AdManager::Backend() const {
  return backend_ ? *backend_ : AdBackendManager::Instance();
}

void AdManager::Awake() {
  // Waking the same object again is not reported; only a different one in the slot is.
  if (Slot() && Slot() != this) {
    LOG_ERROR("AdManager: a second advert object on '{}' replaces the first",
              gameObject().name());
  }
  Slot() = this;
  // Adverts switched off grant every reward: only a developer build may start that way.
  if (NeedCloseAd && !DeveloperToolsAllowed()) {
    LOG_ERROR("AdManager: NeedCloseAd is set but the developer tools are off; adverts stay on");
    NeedCloseAd = false;
  }
  AdManager* self = this;
  // The handler holds a plain pointer to this object, so the registration must be removed before
  // the object goes. HostObjectName must also keep its value until then, since OnDestroy
  // unregisters by the same name.
  engine::Engine::Current().hostInbox().Register(
      HostObjectName, [self](const std::string& method, const std::string& text) {
        if (method == kShowRewardResult) {
          self->HandleShowReawrdResult(text);
          return true;
        }
        if (method == kFullScreenFinish) {
          self->HandleFullScreenFinish(text);
          return true;
        }
        return false;
      });
  registered_ = true;
}

void AdManager::OnDestroy() {
  // A later advert object may have taken the name over; leave its registration alone.
  if (registered_ && Slot() == this && engine::Engine::HasCurrent())
    engine::Engine::Current().hostInbox().Unregister(HostObjectName);
  registered_ = false;
  if (http_) http_->Shutdown();
  if (Slot() == this) Slot() = nullptr;
}

// The switches are read afresh on each call, so a configuration reply that arrives late takes
// effect at the next request. Until IsInit is set, every kind counts as off.
bool AdManager::RewardOn() const { return Backend().IsInit && Backend().IsRewardAdEnabled; }
bool AdManager::FullOn() const { return Backend().IsInit && Backend().IsFullAdEnabled; }
bool AdManager::InterOn() const { return Backend().IsInit && Backend().IsInterAdEnabled; }
bool AdManager::BannerOn() const { return Backend().IsInit && Backend().IsBannerAdEnabled; }

engine::HostBridge* AdManager::Host() const {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().host() : nullptr;
}

engine::HostBridge* AdManager::HostForSending() {
  engine::HostBridge* host = Host();
  // The flag is touched only when the host is missing, so the one message is not used up while a
  // host is present.
  if (!host && !std::exchange(warnedNoHost_, true))
    LOG_INFO("AdManager: no host; advert calls and analytics are dropped");
  return host;
}

// --- Rewarded videos ------------------------------------------------------------------------------

void AdManager::ShowRewardedAd(const std::string& sceneId, ADType adType,
                               RewardCallback rewardAction) {
  // The type and scene are kept because the host's later answers carry neither, and the show,
  // click, success and fail events need both.
  adType_ = adType;
  levelID_ = sceneId;
  rewardCallback_ = std::move(rewardAction);
  if (!RewardOn()) {
    if (rewardCallback_) {
      // Must be set before the call below, which would otherwise drop the answer as one that
      // nobody asked for.
      rewardRequested_ = true;
      // Takes the same path as a real host answer: "AdFail|200" is reported with error code "200"
      // and an empty message, and the callback hears just "AdFail".
      HandleShowReawrdResult("AdFail|200");
    }
    return;
  }
  rewardRequested_ = true;
  SendRewardAdRequestEvent(adType);
  if (NeedCloseAd) {
    // The reward is granted before this method returns. The events on this path are still built,
    // but HandOver discards them under NeedCloseAd.
    HandleShowReawrdResult(analytics::kAdSuccess);
    return;
  }
  if (IsRewardADReady()) {
    CallJava("ShowRewardVideoAd", sceneId);
    return;
  }
  CallJava("LoadRewardAd", "0");
  // The host never answers a load request, so the requester would wait for the rest of its
  // visit: tell it now that there is no video, and let it try again later.
  if (RewardCallback callback = std::exchange(rewardCallback_, nullptr)) callback(analytics::kAdFail);
}

void AdManager::HandleShowReawrdResult(const std::string& result) {
  const std::optional<AdAnswer> answer = ParseAdAnswer(result);
  if (!answer) return;
  if (!rewardRequested_) {
    LOG_INFO("AdManager: answer '{}' with no rewarded request made; dropped", result);
    return;
  }
  if (!rewardCallback_) {
    // Nothing was granted for it, so nothing is recorded either.
    LOG_INFO("AdManager: answer '{}' for a request already ended; not passed on or reported", result);
    return;
  }
  // Reported before the callback runs, because the callback may start a new request that
  // overwrites the type and scene this event needs.
  ReportAnswer(*answer);
  // A success or failure ends the request, so a repeated or late answer cannot grant again or
  // reach a later requester. Take the callback first: it may start a new request.
  RewardCallback callback =
      answer->Terminal() ? std::exchange(rewardCallback_, nullptr) : rewardCallback_;
  // The call goes through a local copy, so a callback that starts another request and replaces
  // rewardCallback_ does not destroy the function that is running. It hears the token alone,
  // without error code or message.
  callback(answer->token);
}

// Unknown tokens send no event, though the callback still hears them.
void AdManager::ReportAnswer(const AdAnswer& answer) {
  switch (answer.kind) {
    case AdAnswer::Kind::kShow: SendRewardAdShowEvent(adType_); break;
    case AdAnswer::Kind::kClick: SendRewardAdClickEvent(adType_); break;
    case AdAnswer::Kind::kSuccess: SendRewardAdSuccessEvent(adType_); break;
    case AdAnswer::Kind::kFail: SendRewardAdFailEvent(adType_, answer.errCode, answer.errMsg); break;
    case AdAnswer::Kind::kUnknown: break;
  }
}

// --- Other kinds ----------------------------------------------------------------------------------

void AdManager::ShowFullScreenAd(const std::string& sceneId, ADType adType,
                                 CloseAction closeAction) {
  if (!FullOn()) {
    // With the kind switched off the close action runs at once, so a caller that waits for the
    // advert to close can carry on.
    if (closeAction) closeAction();
    return;
  }
  if (!IsFullScreenReady()) {
    CallJava("LoadFullScreenAd", "0");
    return;
  }
  // Stored before the host is called, so an answer that arrives during the call finds it.
  fullScreenCloseCallback_ = std::move(closeAction);
  CallJava("ShowFullScreen", sceneId);
  SendRewardAdRequestEvent(adType);
  // CallJava sends nothing under NeedCloseAd, so no finish message would come; the advert is
  // closed here instead.
  if (NeedCloseAd) HandleFullScreenFinish("");
}

void AdManager::HandleFullScreenFinish(const std::string&) {
  // The stored action is emptied before it runs. A repeated finish message then does nothing, and
  // the action may itself open another full-screen advert without its new close action being lost.
  if (CloseAction close = std::exchange(fullScreenCloseCallback_, nullptr)) close();
}

void AdManager::ShowInsertAd(const std::string& sceneId) {
  if (InterOn()) CallJava("ShowInsert", sceneId);
}

void AdManager::ShowBannerAd(const std::string& sceneId) {
  if (BannerOn()) CallJava("showBanner", sceneId);
}

void AdManager::HideBannerAd() {
  if (BannerOn()) CallJava("HideBanner", "0");
}

void AdManager::AutoPlayFullAd() {
  // Unlike ShowFullScreenAd, this sends the show command without asking whether an advert is
  // ready, and it neither stores a close action nor records a request event.
  if (FullOn()) CallJava("ShowFullScreen", "0");
}

void AdManager::AutoPlayInterAd() {
  if (InterOn()) CallJava("ShowInsert", "0");
}

// --- Host calls -----------------------------------------------------------------------------------

void AdManager::CallJava(const std::string& message, const std::string& argument) {
  if (NeedCloseAd) return;
  engine::HostBridge* host = HostForSending();
  if (!host) return;
  // The advert command is itself an argument: showing a rewarded video is "callJava" with
  // "ShowRewardVideoAd" and the scene id.
  host->Call(kCallJava, {message, argument});
}

bool AdManager::IsRewardADReady() {
  if (NeedCloseAd) return true;
  engine::HostBridge* host = Host();
  // No host and no usable answer both count as not ready. Host() is used here instead of
  // HostForSending(), so asking does not set off the one-time message about dropped calls.
  return host && host->CallBool(kCallJavaDirect, {"IsAdRewardReady"}).value_or(false);
}

bool AdManager::IsFullScreenReady() {
  if (NeedCloseAd) return true;
  engine::HostBridge* host = Host();
  return host && host->CallBool(kCallJavaDirect, {"IsFullScreenReady"}).value_or(false);
}

std::string AdManager::GetChannelId() {
  if (NeedCloseAd) return kNoAdvertChannel;
  engine::HostBridge* host = Host();
  std::optional<std::string> channel = host ? host->CallString(kGetChannelId) : std::nullopt;
  if (!channel) LOG_ERROR("AdManager: the host gave no channel id");
  // An empty id does not stop the configuration request; it goes out with an empty channelId.
  return channel.value_or("");
}

int AdManager::GetGameVersion() {
  // Read first because it serves both as the answer under NeedCloseAd and as the fallback when the
  // host gives none.
  const int stored = profileVersion ? profileVersion() : 0;
  if (NeedCloseAd) return stored;
  engine::HostBridge* host = Host();
  std::optional<int> version = host ? host->CallInt(kGetVersionCode) : std::nullopt;
  if (!version) LOG_ERROR("AdManager: the host gave no version code; keeping {}", stored);
  return version.value_or(stored);
}

bool AdManager::IsEnableGMTool() {
  // Only the developer switch or the host decide this, never anything the player can edit.
  if (NeedCloseAd) return true;
  return DeveloperToolsAllowed();
}

// Must not look at NeedCloseAd: Awake uses this to decide whether that setting may stand, and
// IsEnableGMTool would answer true as soon as it was set.
bool AdManager::DeveloperToolsAllowed() {
  engine::HostBridge* host = Host();
  return host && host->CallBool(kIsEnableGMTool).value_or(false);
}

// --- Advert configuration request -----------------------------------------------------------------

std::string AdManager::ConfigUrl(const std::string& host, const std::string& gameId,
                                 const std::string& channelId) {
  // Trailing slashes are dropped from a copy, so a host set with or without them gives the same
  // address. An id such as "a&b" goes into the query as "a%26b".
  std::string base = host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // Both values come from outside (the host gives the channel): encoded, an "&" or "#" in them
  // cannot add or cut query members.
  return base + "/release/config/getAdConfig?gameId=" + engine::PercentEncode(gameId) +
         "&channelId=" + engine::PercentEncode(channelId) + "&environment=1";
}

void AdManager::GetServerConfig(const std::string& gameId, const std::string& channelId,
                                TextCallback callback) {
  DoHttpGet(ConfigUrl(ConfigHost, gameId, channelId), std::move(callback));
}

void AdManager::SetHttpTimeout(std::chrono::milliseconds timeout) {
  httpTimeout_ = timeout;
  // Without a client yet, the stored value is applied when Http() makes one.
  if (http_) http_->SetTimeout(timeout);
}

// The client is made at the first request, since it needs the running engine's main queue; an
// engine must be current by then.
engine::HttpClient& AdManager::Http() {
  if (!http_) {
    http_ = std::make_unique<engine::HttpClient>(engine::Engine::Current().mainQueue());
    http_->SetTimeout(httpTimeout_);
  }
  return *http_;
}

void AdManager::DoHttpGet(const std::string& url, TextCallback callback) {
  // The completion holds a weak reference instead of this object. Once the object is gone the
  // reference has expired, and the completion returns without calling the callback.
  std::weak_ptr<bool> alive = alive_;
  Http().Get(url, [alive, callback = std::move(callback)](const engine::HttpResult& result) {
    if (alive.expired()) return;
    if (!result.Ok()) {
      FW_ERROR("Quorvane error:{} ({}),result:", result.error, engine::ToString(result.kind));
      // The empty text stands for any failure, so a callback cannot tell a failed request from a
      // successful one with an empty body.
      if (callback) callback("");
      return;
    }
    FW_INFO("Quorvane:{}", result.body);
    if (callback) callback(result.body);
  });
}

// --- Analytics ------------------------------------------------------------------------------------

void AdManager::Send(analytics::Event event) {
  // Replaces the whole event, so fields set earlier cannot leak into this one. SendAdEvent differs
  // in adding to what is there.
  params_ = std::move(event);
  HandOver();
}

void AdManager::SendAdEvent(const std::string& eventName) {
  params_["eventId"] = eventName;
  HandOver();
}

void AdManager::HandOver() {
  const std::string text = engine::json::Dump(params_);
  // Cleared before the checks below, so an event that is dropped leaves no fields behind for the
  // next one. The text must therefore be made first.
  params_ = analytics::Event::object();
  if (NeedCloseAd) return;
  engine::HostBridge* host = HostForSending();
  if (!host) return;
  host->Call(kSendAdEvent, {text});
}

// The senders from here on only pass their values to a matching builder and give the result to
// Send, so dropping events is decided in HandOver alone.
void AdManager::SendGameStep(int step) { Send(analytics::GameStep(step)); }
void AdManager::SendEnterGameSceneEvent(int totalGold, int sceneId) {
  Send(analytics::EnterGameScene(totalGold, sceneId));
}
// The scene id comes before the gold here, the reverse of SendEnterGameSceneEvent. All the
// parameters are int, so swapped arguments compile without complaint.
void AdManager::SendCashChangeEvent(int sceneId, int totalGold, int num, int reason, int debug) {
  Send(analytics::CashChanged(sceneId, totalGold, num, reason, debug));
}
void AdManager::SendStaffLevelUpEvent(int totalGold, int npcId, int sceneId, int level, int cost,
                                      float duration) {
  Send(analytics::StaffLevelUp(totalGold, npcId, sceneId, level, cost, duration));
}
void AdManager::SendNewbieGuide(int step, int totalGold, int sceneId, float duration) {
  Send(analytics::NewbieGuide(step, totalGold, sceneId, duration));
}
void AdManager::SendUnlockStaff(int totalGold, int npcId, int sceneId, float duration) {
  Send(analytics::UnlockStaff(totalGold, npcId, sceneId, duration));
}
void AdManager::SendUnlockBuilding(int totalGold, int buildingId, int sceneId, float duration) {
  Send(analytics::UnlockBuilding(totalGold, buildingId, sceneId, duration));
}
// The level comes before the scene id here, while SendStaffLevelUpEvent takes them the other way
// round.
void AdManager::SendBuildingLevelUp(int totalGold, int buildingId, int level, int sceneId,
                                    float duration) {
  Send(analytics::BuildingLevelUp(totalGold, buildingId, level, sceneId, duration));
}
void AdManager::SendBuySkinEvent(int totalGold, int sceneId, int skinId, int way) {
  Send(analytics::BuySkin(totalGold, sceneId, skinId, way));
}
void AdManager::SendUnlockProgressEvent(int totalGold, int sceneId, int unlockId, float duration) {
  Send(analytics::UnlockProgress(totalGold, sceneId, unlockId, duration));
}
void AdManager::SendCashTakeEvent(int totalGold, int sceneId, int curTakeGold) {
  Send(analytics::CashTake(totalGold, sceneId, curTakeGold));
}
void AdManager::SendBuyMeatEvent(int totalGold, int sceneId, int toolID, int cost, int gameTime) {
  Send(analytics::BuyMeat(totalGold, sceneId, toolID, cost, gameTime));
}
void AdManager::SendOpenComment(int totalGold, int sceneId, int goods, float score) {
  Send(analytics::OpenComment(totalGold, sceneId, goods, score));
}
void AdManager::SendUnlockArchives(int totalGold, int sceneId, int archivesId, int gameTime) {
  Send(analytics::UnlockArchives(totalGold, sceneId, archivesId, gameTime));
}
void AdManager::SendRewardAdRequestEvent(ADType type) {
  Send(analytics::Advert(analytics::kAdRequest, type, levelID_));
}
void AdManager::SendRewardAdShowEvent(ADType type) {
  Send(analytics::Advert(analytics::kAdShow, type, levelID_));
}
void AdManager::SendRewardAdClickEvent(ADType type) {
  Send(analytics::Advert(analytics::kAdClick, type, levelID_));
}
void AdManager::SendRewardAdSuccessEvent(ADType type) {
  Send(analytics::Advert(analytics::kAdSuccess, type, levelID_));
}
// The code and message come from the parts after "AdFail" and are empty when the host sent the
// bare token.
void AdManager::SendRewardAdFailEvent(ADType type, const std::string& errCode,
                                      const std::string& errMsg) {
  Send(analytics::AdFail(type, levelID_, errCode, errMsg));
}

}  // namespace game
