// The resource service's updatable modes: the downloaded set, the version list and the files.
#include <fmt/format.h>

#include "engine/crypto/digest.h"
#include "engine/engine.h"
#include "engine/http/http_client.h"
#include "engine/http/url.h"
#include "engine/log.h"
#include "framework/asset_file.h"
#include "framework/core/content_root.h"
#include "framework/resource/resource_cache.h"
#include "framework/resource/resource_component.h"

namespace fw {

// State of one running update. `updating_` holds it from UpdateResources until FinishUpdate,
// CancelUpdate or Shutdown, so a non-null pointer also serves as the "one is running" flag.
struct ResourceComponent::Updating {
  UpdateResourceCallbacks callbacks;
  std::vector<VersionListEntry> queue;
  size_t next = 0;
  int attempt = 0;  // of the current file, from 0
};

// Both are defined here, after Updating is complete, because destroying a unique_ptr to it needs
// the full type.
ResourceComponent::ResourceComponent() = default;
ResourceComponent::~ResourceComponent() = default;

// Queues `fn` instead of calling it, so a caller gets control back before its callback runs.
void ResourceComponent::Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }

// Creates the client on first use, with results delivered through the engine's main queue. The
// timeout is set again on each call, so settings changed by SetUpdatable apply to the next fetch.
engine::HttpClient& ResourceComponent::Http() {
  if (!http_) http_ = std::make_unique<engine::HttpClient>(engine::Engine::Current().mainQueue());
  http_->SetTimeout(updatable_.timeout);
  return *http_;
}

// The settings are stored first because the cache is built from the moved-in values. A second call
// replaces the cache.
void ResourceComponent::SetUpdatable(UpdatableSettings settings) {
  updatable_ = std::move(settings);
  cache_ = std::make_unique<ResourceCache>(updatable_.cacheFolder, updatable_.internalGameVersion);
  cache_->Load();
}

// Accepts https addresses and leaves the earlier prefix in place on refusal. `why` is logged when
// parsing failed; a parsed address without https has its own text.
bool ResourceComponent::SetUpdatePrefixUri(const std::string& uri) {
  std::string why;
  std::optional<engine::HttpUrl> url = engine::ParseWebUrl(uri, &why);
  if (!url || !url->secure) {
    FW_ERROR("update prefix '{}' refused: {}", uri, url ? "not https" : why);
    return false;
  }
  // The request paths start with their own '/', so trailing ones are cut: a prefix ending in
  // "v1//" is kept as "v1".
  updatePrefixUri_ = uri;
  while (!updatePrefixUri_.empty() && updatePrefixUri_.back() == '/') updatePrefixUri_.pop_back();
  return true;
}

// Gives 0 when there is no cache or no target list, so CheckVersionList then asks for a list for
// any non-zero `latest`.
int ResourceComponent::InternalResourceVersion() const {
  const VersionList* target = cache_ ? cache_->Target() : nullptr;
  return target ? target->internalResourceVersion : 0;
}

CheckVersionListResult ResourceComponent::CheckVersionList(int latest) {
  if (!cache_ || InternalResourceVersion() != latest) return CheckVersionListResult::NeedUpdateVersionList;
  return CheckVersionListResult::Updated;
}

// Fetches the list named by its CRC-32, then checks size, checksum, contents and game version in
// that order before the cache keeps it as pending. Failures are logged and reported through Later;
// success is reported straight from the fetch callback.
void ResourceComponent::UpdateVersionList(int length, int hashCode, int compressedLength, int compressedHashCode,
                                          UpdateVersionListCallbacks callbacks) {
  auto fail = [this, callbacks](const std::string& error) {
    FW_ERROR("version list refused: {}", error);
    Later([callbacks, error] {
      if (callbacks.failure) callbacks.failure(error);
    });
  };
  if (!cache_ || updatePrefixUri_.empty()) return fail("no cache folder or update prefix");
  // The two pairs must match, since the body is checked and parsed exactly as received.
  if (length != compressedLength || hashCode != compressedHashCode)
    return fail("compressed figures differ from the plain ones; nothing here is compressed");
  // This range check comes before `length` is cast to size_t below, where a negative value would
  // turn into a huge limit.
  if (length < 1 || length > kMaxVersionListBytes) return fail("length " + std::to_string(length));
  engine::HttpRequest request;
  // The cast to unsigned keeps the name at eight hex digits: a hash of -1 gives "ffffffff", where
  // the signed value would print a minus sign, and 255 gives "000000ff".
  request.url = fmt::format("{}/ResourceVersion.{:08x}.json", updatePrefixUri_, static_cast<std::uint32_t>(hashCode));
  request.caFile = updatable_.caFile;
  request.maxBodyBytes = static_cast<size_t>(length);
  // The callback holds a raw `this`. OnDestroy resets `alive_`, so an expired pointer tells the
  // callback to return before it touches a member.
  std::weak_ptr<bool> alive = alive_;
  Http().Fetch(request, [this, alive, length, hashCode, callbacks, fail](const engine::HttpResult& result) {
    if (alive.expired()) return;
    if (!result.Ok()) return fail(result.error);
    if (static_cast<std::int64_t>(result.body.size()) != length)
      return fail("got " + std::to_string(result.body.size()) + " bytes, listed " + std::to_string(length));
    // The signed form of the CRC is compared because `hashCode` is an int.
    if (engine::Crc32Signed(result.body) != hashCode) return fail("CRC-32 is not the listed one");
    std::string error;
    std::optional<VersionList> list = ParseVersionList(result.body, error);
    if (!list) return fail(error);
    if (list->internalGameVersion != updatable_.internalGameVersion)
      return fail("made for game version " + std::to_string(list->internalGameVersion));
    if (!cache_->StorePending(*list, error)) return fail(error);
    FW_INFO("version list {} kept with {} resources", list->internalResourceVersion, list->resources.size());
    if (callbacks.success) callbacks.success();
  });
}

// Compares the number of missing files before and after the cache verifies its pending set;
// `complete` gets true when the number did not change. Without a cache it gets false.
void ResourceComponent::VerifyResources(std::function<void(bool)> complete) {
  bool result = false;
  if (cache_) {
    const size_t before = cache_->Missing().size();
    cache_->VerifyPending();
    result = cache_->Missing().size() == before;
  }
  Later([complete, result] {
    if (complete) complete(result);
  });
}

// Reports how many files are missing and their total bytes: two missing files of 120 and 80 bytes
// give (2, 200). Without a cache it reports (0, 0), and a failed activation is logged but not
// passed to `complete`.
void ResourceComponent::CheckResources(std::function<void(int, std::int64_t)> complete) {
  int count = 0;
  std::int64_t total = 0;
  if (cache_) {
    for (const VersionListEntry& e : cache_->Missing()) {
      ++count;
      total += e.length;
    }
    // A pending list whose files are all here already: it becomes the active set now.
    std::string error;
    if (count == 0 && !cache_->Promote(error)) FW_ERROR("resource set not activated: {}", error);
  }
  Later([complete, count, total] {
    if (complete) complete(count, total);
  });
}

// Downloads the missing files one at a time, in the order Missing() lists them. A refusal reports
// false through Later. With nothing missing, FetchNext goes straight to activation, so `complete`
// runs before this method returns.
void ResourceComponent::UpdateResources(UpdateResourceCallbacks callbacks) {
  if (updating_ || !cache_ || updatePrefixUri_.empty()) {
    FW_ERROR("resource update refused: {}", updating_ ? "one is running" : "no cache folder or update prefix");
    Later([callbacks] {
      if (callbacks.complete) callbacks.complete(false);
    });
    return;
  }
  updating_ = std::make_unique<Updating>();
  updating_->callbacks = std::move(callbacks);
  updating_->queue = cache_->Missing();
  FetchNext();
}

// Starts the download of the file at `next`, or activates the set once the queue is used up.
// `updating_` must be set. OnFetched calls back here for the next file or another try, which forms
// the update loop.
void ResourceComponent::FetchNext() {
  Updating& u = *updating_;
  if (u.next >= u.queue.size()) {
    std::string error;
    const bool promoted = cache_->Promote(error);
    if (!promoted) FW_ERROR("resource set not activated: {}", error);
    return FinishUpdate(promoted);
  }
  const VersionListEntry entry = u.queue[u.next];
  // Announced on the first try, so a retried file does not report its start twice.
  if (u.attempt == 0 && u.callbacks.start) u.callbacks.start(entry.name, entry.length);
  std::string url = updatePrefixUri_;
  // Each part of the checked name is encoded, so the name can only ever be a path on that host.
  for (size_t from = 0; from <= entry.name.size();) {
    // Without a further slash, find gives npos and min turns it into the name's size; `from` then
    // passes the end and the loop stops. For "Assets/GameAssets/a b.txt" `from` takes the values
    // 0, 7, 18 and 26, and the last part is sent as "a%20b.txt".
    const size_t slash = std::min(entry.name.find('/', from), entry.name.size());
    url += "/" + engine::PercentEncode(std::string_view(entry.name).substr(from, slash - from));
    from = slash + 1;
  }
  engine::HttpRequest request;
  request.url = url;
  request.caFile = updatable_.caFile;
  // ParseVersionList bounds the length to 1..kMaxResourceBytes, so the cast is lossless and a
  // server cannot send more than was listed.
  request.maxBodyBytes = static_cast<size_t>(entry.length);
  // The body goes to the cache's part file first; Accept decides below whether it becomes a
  // resource.
  request.toFile = cache_->PartFile(entry);
  std::weak_ptr<bool> alive = alive_;
  Http().Fetch(
      request,
      [this, alive, entry](const engine::HttpResult& result) {
        if (alive.expired() || !updating_) return;
        std::string error = result.error;
        // Accept runs after a successful transfer and can replace `error` with its own reason;
        // otherwise the transfer's error stands.
        bool ok = result.Ok() && cache_->Accept(entry, error);
        if (!result.Ok()) {
          // The error_code overload keeps a part file that cannot be removed from throwing out of
          // the callback.
          std::error_code ec;
          std::filesystem::remove(cache_->PartFile(entry), ec);  // never a half-written file left
        }
        OnFetched(entry, ok, error);
      },
      [this, alive, name = entry.name](size_t received) {
        if (alive.expired() || !updating_ || !updating_->callbacks.changed) return;
        updating_->callbacks.changed(name, static_cast<std::int64_t>(received));
      });
}

// Moves on after a success, or tries the same file again until the retries are spent. One file
// that fails for good ends the whole update with false, and the set is not activated.
void ResourceComponent::OnFetched(const VersionListEntry& entry, bool ok, const std::string& error) {
  Updating& u = *updating_;
  if (ok) {
    if (u.callbacks.success) u.callbacks.success(entry.name, entry.length, entry.length);
    ++u.next;
    u.attempt = 0;
    return FetchNext();
  }
  // `attempt` counts from 0, so a file gets kUpdateRetries + 1 tries. With 2 retries, attempts 0
  // and 1 are followed by another and attempt 2 is the last, logged as "try 3 of 3".
  const bool willRetry = u.attempt < kUpdateRetries;
  FW_ERROR("resource '{}' failed (try {} of {}): {}", entry.name, u.attempt + 1, kUpdateRetries + 1, error);
  if (u.callbacks.failure) u.callbacks.failure(entry.name, u.attempt, willRetry, error);
  if (!willRetry) return FinishUpdate(false);
  ++u.attempt;
  FetchNext();
}

// The state is moved out before `complete` runs, so `updating_` is already null and the callback
// may start a new update.
void ResourceComponent::FinishUpdate(bool result) {
  std::unique_ptr<Updating> done = std::move(updating_);
  if (done->callbacks.complete) done->callbacks.complete(result);
}

// A downloaded file takes precedence over the one shipped under the content root. An empty string
// means that neither gave a path.
std::string ResourceComponent::ResolveAsset(const std::string& assetPath, std::string& error) const {
  if (cache_)
    if (std::optional<std::filesystem::path> cached = cache_->FileFor(assetPath)) return cached->string();
  auto file = AssetFile(ContentRoot(), assetPath, error);
  return file ? file->string() : std::string();
}

// Drops the state together with its callbacks, so `complete` is not called for a cancelled update.
void ResourceComponent::CancelUpdate() {
  if (!updating_) return;
  FW_INFO("resource update stopped");
  updating_.reset();
}

// The client is shut down before the update state goes. A running update ends here without its
// `complete` callback.
void ResourceComponent::Shutdown() {
  if (http_) http_->Shutdown();
  updating_.reset();
}

void ResourceComponent::OnDestroy() {
  Shutdown();
  // Expires the weak pointers held by the fetch callbacks, which then return at their first check.
  alive_.reset();
  ServiceComponent::OnDestroy();
}

}  // namespace fw
