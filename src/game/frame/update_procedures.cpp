/*
 * Runs the resource update as a chain of procedures: OnEnter starts a request, callbacks set
 * flags, and OnUpdate acts on the flags. The callbacks do not change procedure themselves; they
 * note a completion or a failure, and each OnUpdate asks RoadOver first, so a failure wins over a
 * completion. Numbers pass from one step to the next as named data on the owner, and the receiving
 * step removes them. The start time is kept on the owner too, so the budget covers the chain as a
 * whole and not each step.
 */
#include "game/frame/update_procedures.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>

#include "engine/engine.h"
#include "engine/http/url.h"
#include "engine/json/json.h"
#include "engine/log.h"
#include "framework/event/event_component.h"
#include "framework/procedure/procedure_component.h"
#include "framework/resource/resource_component.h"
#include "framework/web/web_events.h"
#include "framework/web/web_request_component.h"
#include "game/frame/game_entry.h"
#include "game/frame/procedures.h"
#include "game/frame/resource_update_component.h"

namespace game {

namespace {

// Takes the place of "{0}" in the version address.
constexpr const char* kPlatform = "Android";

// The road waits on the network, so its budget is wall-clock time (the engine's clock, which tests
// replace), not frame time: a fast headless run must not give up before a loopback answer.
std::int64_t NowSeconds() {
  engine::Engine& e = engine::Engine::Current();
  // Without a clock both the start and the present read 0, so the elapsed time stays 0 and the
  // budget does not end the road.
  return e.utcSeconds ? e.utcSeconds() : 0;
}

// True means nothing is wrong, not that the member was found. ParseVersionInfo can thus chain the
// calls with && and stop at the first bad member, whose name is left in `error`.
template <class V>
bool ReadField(const engine::json::Json& j, const char* key, V& out, std::string& error) {
  if (!j.contains(key)) return true;  // missing members keep their defaults
  if (engine::json::FromJson(j.at(key), out)) return true;
  error = std::string("'") + key + "' has the wrong type or is out of range";
  return false;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty, as an empty string is found at every position and the loop
  // would not end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

std::optional<VersionInfo> ParseVersionInfo(const std::string& text, std::string& error) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next check catches.
  engine::json::Json j = engine::json::Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the answer is not a JSON object";
    return std::nullopt;
  }
  VersionInfo v;
  // An empty object passes, with the numbers at 0 and the texts empty; a member of the wrong type
  // refuses the whole answer.
  bool ok = ReadField(j, "ForceUpdateGame", v.ForceUpdateGame, error) &&
            ReadField(j, "LatestGameVersion", v.LatestGameVersion, error) &&
            ReadField(j, "InternalGameVersion", v.InternalGameVersion, error) &&
            ReadField(j, "InternalResourceVersion", v.InternalResourceVersion, error) &&
            ReadField(j, "UpdatePrefixUri", v.UpdatePrefixUri, error) &&
            ReadField(j, "VersionListLength", v.VersionListLength, error) &&
            ReadField(j, "VersionListHashCode", v.VersionListHashCode, error) &&
            ReadField(j, "VersionListCompressedLength", v.VersionListCompressedLength, error) &&
            ReadField(j, "VersionListCompressedHashCode", v.VersionListCompressedHashCode, error);
  if (!ok) return std::nullopt;
  return v;
}

std::string GetByteLengthString(std::int64_t byteLength) {
  if (byteLength < 1024) return fmt::format("{} Bytes", byteLength);
  static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  double value = static_cast<double>(byteLength);
  // Starts at -1 because the first division already brings the value to KB, index 0. 1536 is
  // divided once and prints "1.50 KB"; 1048576 is divided twice and prints "1.00 MB". Lengths
  // below 1024 have returned above, so the loop runs at least once and the index is valid.
  int unit = -1;
  while (unit < 5 && value >= 1024) {
    value /= 1024;
    ++unit;
  }
  return fmt::format("{:.2f} {}", value, kUnits[unit]);
}

// ---- the road ----

void UpdateRoadProcedure::StartRoad(fw::ProcedureOwner& owner) { owner.SetLong(kRoadStart, NowSeconds()); }

// The resource service may be missing here, as its absence is itself one of the failures that lead
// to this call; the change to Preload does not depend on it.
bool UpdateRoadProcedure::GiveUp(fw::ProcedureOwner& owner, const std::string& why) {
  LOG_ERROR("resource update: {}; going on with the resources at hand", why);
  // Nothing may swap the active set while Preload reads it.
  if (fw::ResourceComponent* res = GameEntry::Resource()) res->CancelUpdate();
  return ChangeProcedure<ProcedurePreload>(owner);
}

bool UpdateRoadProcedure::RoadOver(fw::ProcedureOwner& owner) {
  // Tested before the clock, so the log names the noted cause even when the budget has run out as
  // well.
  if (!failure_.empty()) return GiveUp(owner, failure_);
  // With no start stored the present time stands in for it, which gives an elapsed time of 0 and
  // leaves the step running.
  const std::int64_t start = owner.GetLong(kRoadStart, NowSeconds());
  // Strictly greater: with a budget of 20, a difference of 20 goes on and 21 ends the road.
  if (NowSeconds() - start > kRoadBudgetSeconds)
    return GiveUp(owner, fmt::format("the road took more than {} s", kRoadBudgetSeconds));
  return false;
}

// ---- CheckVersion ----

void ProcedureCheckVersion::OnEnter(fw::ProcedureOwner&) {
  // A reason left from an earlier visit would end this one at its first OnUpdate, and Fail would
  // keep it over any new one.
  failure_.clear();
  m_CheckVersionComplete = false;
  m_NeedUpdateVersion = false;
  m_VersionInfo = {};
  ResourceUpdateComponent* update = GameEntry::ResourceUpdate();
  const BuildInfo* build = update ? update->GetBuildInfo() : nullptr;
  fw::WebRequestComponent* web = GameEntry::WebRequest();
  fw::EventComponent* events = GameEntry::Event();
  // Fail only notes the reason. The change to Preload follows in the next OnUpdate, through
  // RoadOver.
  if (!build || build->CheckVersionUrl.empty()) return Fail("no version address in the build information");
  if (!web || !events) return Fail("no web-request or event service");
  url_ = Replace(build->CheckVersionUrl, "{0}", kPlatform);
  std::string why;
  std::optional<engine::HttpUrl> parsed = engine::ParseWebUrl(url_, &why);
  if (!parsed || !parsed->secure) return Fail("version address '" + url_ + "' is not https (" + why + ")");
  // Both handlers are in place before the request is added, so its answer finds them. The key,
  // made from object and method, lets OnLeave name the same handlers again, which the lambdas
  // alone would not.
  events->Subscribe(fw::kWebRequestSuccessEventId,
                    {fw::HandlerKey::Of(this, &ProcedureCheckVersion::OnWebRequestSuccess),
                     [this](const void* s, const fw::GameEventArgs& e) { OnWebRequestSuccess(s, e); }});
  events->Subscribe(fw::kWebRequestFailureEventId,
                    {fw::HandlerKey::Of(this, &ProcedureCheckVersion::OnWebRequestFailure),
                     [this](const void* s, const fw::GameEventArgs& e) { OnWebRequestFailure(s, e); }});
  // `update` cannot be null here, since `build` was obtained through it and has been checked.
  web->caFile = update->UpdateCaFile;
  web->AddWebRequest(url_, static_cast<const void*>(this));
}

void ProcedureCheckVersion::OnLeave(fw::ProcedureOwner&, bool) {
  if (fw::EventComponent* events = GameEntry::Event()) {
    const auto success = fw::HandlerKey::Of(this, &ProcedureCheckVersion::OnWebRequestSuccess);
    const auto failure = fw::HandlerKey::Of(this, &ProcedureCheckVersion::OnWebRequestFailure);
    // OnEnter can fail before it subscribes, so each handler is looked for before it is removed.
    if (events->Check(fw::kWebRequestSuccessEventId, success)) events->Unsubscribe(fw::kWebRequestSuccessEventId, success);
    if (events->Check(fw::kWebRequestFailureEventId, failure)) events->Unsubscribe(fw::kWebRequestFailureEventId, failure);
  }
}

namespace {
bool IsMine(const std::any& userData, const void* me) {
  // any_cast matches the exact type, which is why OnEnter casts `this` to const void* for the
  // request. A pointer of the class's own type would give null here and the answer would be
  // ignored.
  const auto* p = std::any_cast<const void*>(&userData);
  return p && *p == me;
}
}  // namespace

void ProcedureCheckVersion::OnWebRequestSuccess(const void*, const fw::GameEventArgs& e) {
  const auto& args = static_cast<const fw::WebRequestSuccessEventArgs&>(e);
  // Skips events whose user data is not this object, and a further answer once one has been
  // accepted.
  if (!IsMine(args.userData, this) || m_CheckVersionComplete) return;
  std::string error;
  std::optional<VersionInfo> info = ParseVersionInfo(args.bytes, error);
  if (!info) return Fail("version answer refused: " + error);
  if (info->ForceUpdateGame) return Fail("the version service asks for a new application");
  const std::string prefix = Replace(info->UpdatePrefixUri, "\\", "/");
  // Read below without a check of its own: OnEnter sends the request only after this same url_ has
  // parsed.
  std::optional<engine::HttpUrl> own = engine::ParseWebUrl(url_);
  std::optional<engine::HttpUrl> theirs = engine::ParseWebUrl(prefix);
  // Ties the downloads to the version address: the same host with another port is refused too.
  if (!theirs || !theirs->secure || theirs->host != own->host || theirs->port != own->port)
    return Fail("update prefix '" + prefix + "' is not https on the version host");
  fw::ResourceComponent* res = GameEntry::Resource();
  if (!res || !res->SetUpdatePrefixUri(prefix)) return Fail("update prefix refused");
  m_VersionInfo = *info;
  m_NeedUpdateVersion =
      res->CheckVersionList(info->InternalResourceVersion) == fw::CheckVersionListResult::NeedUpdateVersionList;
  // Set last, so a refusal on the way leaves it false and OnUpdate sees only the noted failure.
  m_CheckVersionComplete = true;
  LOG_INFO("resource update: version {} on the server, {}", info->InternalResourceVersion,
           m_NeedUpdateVersion ? "a new list is needed" : "the list is current");
}

void ProcedureCheckVersion::OnWebRequestFailure(const void*, const fw::GameEventArgs& e) {
  const auto& args = static_cast<const fw::WebRequestFailureEventArgs&>(e);
  if (!IsMine(args.userData, this)) return;
  Fail("no version answer: " + args.errorMessage);
}

void ProcedureCheckVersion::OnUpdate(fw::ProcedureOwner& owner, double, double) {
  // When RoadOver returns true the change to Preload has been made, so the update must return
  // without asking for another.
  if (RoadOver(owner) || !m_CheckVersionComplete) return;
  if (m_NeedUpdateVersion) {
    // The four names must match those taken in ProcedureUpdateVersion::OnEnter, which is entered
    // only on this branch.
    owner.SetInt("VersionListLength", m_VersionInfo.VersionListLength);
    owner.SetInt("VersionListHashCode", m_VersionInfo.VersionListHashCode);
    owner.SetInt("VersionListCompressedLength", m_VersionInfo.VersionListCompressedLength);
    owner.SetInt("VersionListCompressedHashCode", m_VersionInfo.VersionListCompressedHashCode);
    ChangeProcedure<ProcedureUpdateVersion>(owner);
  } else {
    ChangeProcedure<ProcedureVerifyResources>(owner);
  }
}

// ---- UpdateVersion ----

void ProcedureUpdateVersion::OnEnter(fw::ProcedureOwner& owner) {
  failure_.clear();
  m_UpdateVersionComplete = false;
  // Reads and removes in one step, so no value stays on the owner for a later round.
  auto take = [&owner](const char* name) {
    const int v = owner.GetInt(name);
    owner.RemoveData(name);
    return v;
  };
  const int length = take("VersionListLength");
  const int hash = take("VersionListHashCode");
  const int compressedLength = take("VersionListCompressedLength");
  const int compressedHash = take("VersionListCompressedHashCode");
  fw::ResourceComponent* res = GameEntry::Resource();
  if (!res) return Fail("no resource service");
  fw::UpdateVersionListCallbacks callbacks;
  // The callbacks hold a bare `this`, so the procedure object must still exist when the service
  // calls them.
  callbacks.success = [this] { m_UpdateVersionComplete = true; };
  callbacks.failure = [this](const std::string& error) { Fail("version list: " + error); };
  res->UpdateVersionList(length, hash, compressedLength, compressedHash, std::move(callbacks));
}

void ProcedureUpdateVersion::OnUpdate(fw::ProcedureOwner& owner, double, double) {
  if (RoadOver(owner) || !m_UpdateVersionComplete) return;
  ChangeProcedure<ProcedureVerifyResources>(owner);
}

// ---- VerifyResources ----

void ProcedureVerifyResources::OnEnter(fw::ProcedureOwner&) {
  failure_.clear();
  m_VerifyResourcesComplete = false;
  fw::ResourceComponent* res = GameEntry::Resource();
  if (!res) return Fail("no resource service");
  // Either result completes the step. A false one is only logged, because CheckResources comes
  // next and reports how many files are to be fetched.
  res->VerifyResources([this](bool result) {
    if (!result) LOG_INFO("resource update: some cached files failed their check and were removed");
    m_VerifyResourcesComplete = true;
  });
}

void ProcedureVerifyResources::OnUpdate(fw::ProcedureOwner& owner, double, double) {
  if (RoadOver(owner) || !m_VerifyResourcesComplete) return;
  ChangeProcedure<ProcedureCheckResources>(owner);
}

// ---- CheckResources ----

void ProcedureCheckResources::OnEnter(fw::ProcedureOwner&) {
  failure_.clear();
  m_CheckResourcesComplete = false;
  // The count and the total need no reset: OnUpdate reads them only after the callback has set
  // both.
  m_NeedUpdateResources = false;
  fw::ResourceComponent* res = GameEntry::Resource();
  if (!res) return Fail("no resource service");
  res->CheckResources([this](int count, std::int64_t total) {
    m_UpdateResourceCount = count;
    m_UpdateResourceTotalCompressedLength = total;
    m_NeedUpdateResources = count > 0;
    m_CheckResourcesComplete = true;
  });
}

void ProcedureCheckResources::OnUpdate(fw::ProcedureOwner& owner, double, double) {
  if (RoadOver(owner) || !m_CheckResourcesComplete) return;
  // With a count of 0 there is nothing to fetch, and UpdateResources is skipped.
  if (!m_NeedUpdateResources) {
    ChangeProcedure<ProcedurePreload>(owner);
    return;
  }
  owner.SetInt("UpdateResourceCount", m_UpdateResourceCount);
  // Stored as a long because a total of 2 GB or more does not fit an int.
  owner.SetLong("UpdateResourceTotalCompressedLength", m_UpdateResourceTotalCompressedLength);
  ChangeProcedure<ProcedureUpdateResources>(owner);
}

// ---- UpdateResources ----

UpdateLengthData* ProcedureUpdateResources::Find(const std::string& name) {
  // The pointer handed out leads into the vector and holds only until the next push_back or erase,
  // so the callbacks look the entry up anew each time.
  auto it = std::find_if(m_UpdateLengthData.begin(), m_UpdateLengthData.end(),
                         [&](const UpdateLengthData& d) { return d.Name == name; });
  return it == m_UpdateLengthData.end() ? nullptr : &*it;
}

void ProcedureUpdateResources::OnEnter(fw::ProcedureOwner& owner) {
  failure_.clear();
  m_UpdateResourcesComplete = m_Finished = false;
  m_UpdateSuccessCount = 0;
  m_UpdateCount = owner.GetInt("UpdateResourceCount");
  m_UpdateTotalCompressedLength = owner.GetLong("UpdateResourceTotalCompressedLength");
  owner.RemoveData("UpdateResourceCount");
  owner.RemoveData("UpdateResourceTotalCompressedLength");
  // Cleared on entry and not on leaving, so Progress() keeps the lengths of the last run until the
  // next one begins.
  m_UpdateLengthData.clear();
  fw::ResourceComponent* res = GameEntry::Resource();
  if (!res) return Fail("no resource service");
  LOG_INFO("resource update: {} files, {}", m_UpdateCount, GetByteLengthString(m_UpdateTotalCompressedLength));
  fw::UpdateResourceCallbacks c;
  c.start = [this](const std::string& name, std::int64_t) {
    // A file that starts again while it still has an entry keeps that one, so a sum over
    // Progress() does not count it twice.
    if (!Find(name)) m_UpdateLengthData.push_back({name, 0});
  };
  c.changed = [this](const std::string& name, std::int64_t current) {
    if (UpdateLengthData* d = Find(name)) d->Length = current;
  };
  c.success = [this](const std::string& name, std::int64_t, std::int64_t compressedLength) {
    // The final length is the compressed one, the same measure as the total taken from the owner.
    if (UpdateLengthData* d = Find(name)) d->Length = compressedLength;
    ++m_UpdateSuccessCount;
  };
  c.failure = [this](const std::string& name, int, bool willRetry, const std::string&) {
    // Without a retry the entry stays, and the outcome of the run is left to `complete`.
    if (!willRetry) return;
    // A file to be retried loses its entry and its partial length, and the next start adds it
    // again at 0. If 300 of 1000 bytes had arrived, the sum over Progress() drops by 300.
    m_UpdateLengthData.erase(std::remove_if(m_UpdateLengthData.begin(), m_UpdateLengthData.end(),
                                            [&](const UpdateLengthData& d) { return d.Name == name; }),
                             m_UpdateLengthData.end());
  };
  c.complete = [this](bool result) {
    m_UpdateResourcesComplete = result;
    if (!result) Fail("some resources did not arrive");
    // Set for a false result too, but then failure_ is already noted and RoadOver ends the road
    // before m_Finished is looked at.
    m_Finished = true;
  };
  res->UpdateResources(std::move(c));
}

void ProcedureUpdateResources::OnUpdate(fw::ProcedureOwner& owner, double, double) {
  if (RoadOver(owner) || !m_Finished) return;
  LOG_INFO("resource update: {} of {} files arrived", m_UpdateSuccessCount, m_UpdateCount);
  ChangeProcedure<ProcedurePreload>(owner);
}

// No procedure is built here; each entry is a factory that makes a new object when called. The
// names are plain strings, so renaming a class does not change them.
void RegisterUpdateProcedures() {
  using fw::ProcedureComponent;
  ProcedureComponent::RegisterProcedureType("game::ProcedureCheckVersion",
                                            [] { return std::make_unique<ProcedureCheckVersion>(); });
  ProcedureComponent::RegisterProcedureType("game::ProcedureUpdateVersion",
                                            [] { return std::make_unique<ProcedureUpdateVersion>(); });
  ProcedureComponent::RegisterProcedureType("game::ProcedureVerifyResources",
                                            [] { return std::make_unique<ProcedureVerifyResources>(); });
  ProcedureComponent::RegisterProcedureType("game::ProcedureCheckResources",
                                            [] { return std::make_unique<ProcedureCheckResources>(); });
  ProcedureComponent::RegisterProcedureType("game::ProcedureUpdateResources",
                                            [] { return std::make_unique<ProcedureUpdateResources>(); });
}

}  // namespace game
