/*
 * Stores downloaded files under their SHA-256 beside an active and a pending JSON list. Load reads
 * the lists back, and Activate maps asset paths to the active files that pass the check. An update
 * goes through StorePending, Missing, Accept for each part file and then Promote. Results are
 * remembered by hash in checked_, so a file is not hashed again until Load or VerifyPending clears
 * them.
 */
#include "framework/resource/resource_cache.h"

#include <fstream>
#include <sstream>

#include "engine/crypto/digest.h"
#include "engine/log.h"
#include "engine/store/atomic_file.h"

namespace fw {

namespace fs = std::filesystem;

namespace {
constexpr const char* kActive = "active.json";
constexpr const char* kPending = "pending.json";
constexpr const char* kPartSuffix = ".part";

void Remove(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
}
}  // namespace

ResourceCache::ResourceCache(fs::path folder, int internalGameVersion)
    : folder_(std::move(folder)), gameVersion_(internalGameVersion) {}

// A list that does not parse or belongs to another game version is deleted as well as refused, so
// the next Load does not meet it again. A list that does not exist is no error.
std::optional<VersionList> ResourceCache::ReadList(const char* name) {
  const fs::path file = folder_ / name;
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<VersionList> list = ParseVersionList(text.str(), error);
  if (!list) {
    LOG_ERROR("resource cache: {} is unreadable ({}); removed", file.string(), error);
  } else if (list->internalGameVersion != gameVersion_) {
    LOG_INFO("resource cache: {} was made for game version {}, this is {}; removed", file.string(),
             list->internalGameVersion, gameVersion_);
    list.reset();
  }
  if (!list) Remove(file);
  return list;
}

void ResourceCache::Load() {
  std::error_code ec;
  fs::create_directories(folder_ / "files", ec);
  // If the folder cannot be opened, the iterator made with an error code equals the end one and
  // the loop does nothing.
  for (const auto& entry : fs::directory_iterator(folder_ / "files", ec))
    if (entry.path().extension() == kPartSuffix) Remove(entry.path());
  active_ = ReadList(kActive);
  pending_ = ReadList(kPending);
  checked_.clear();
  Activate();
}

void ResourceCache::Activate() {
  // The map is rebuilt from nothing. An entry that fails the check is left out, so FileFor gives
  // nullopt for that path while the rest of the set still serves.
  activeFiles_.clear();
  if (!active_) return;
  for (const VersionListEntry& e : active_->resources) {
    if (Present(e)) {
      activeFiles_[e.name] = FileOf(e.sha256);
    } else {
      LOG_ERROR("resource cache: '{}' is missing or changed; the shipped file is used", e.name);
    }
  }
}

const VersionList* ResourceCache::Target() const {
  if (pending_) return &*pending_;
  return active_ ? &*active_ : nullptr;
}

std::optional<fs::path> ResourceCache::FileFor(const std::string& assetPath) const {
  auto it = activeFiles_.find(assetPath);
  if (it == activeFiles_.end()) return std::nullopt;
  return it->second;
}

fs::path ResourceCache::FileOf(const std::string& sha256) const { return folder_ / "files" / sha256; }

fs::path ResourceCache::PartFile(const VersionListEntry& e) const {
  return folder_ / "files" / (e.sha256 + kPartSuffix);
}

// Length is compared before the hash, so a file of the wrong size is turned down without being
// read. A file that does not match is deleted even though the method is const, which lets Missing
// list it for a new download. Failures are remembered too, until Accept records a success or the
// results are cleared.
bool ResourceCache::Present(const VersionListEntry& e) const {
  auto known = checked_.find(e.sha256);
  if (known != checked_.end()) return known->second;
  const fs::path file = FileOf(e.sha256);
  std::error_code ec;
  bool ok = fs::is_regular_file(file, ec) && static_cast<std::int64_t>(fs::file_size(file, ec)) == e.length &&
            engine::Sha256FileHex(file).value_or("") == e.sha256;
  if (!ok && fs::exists(file, ec)) Remove(file);
  checked_[e.sha256] = ok;
  return ok;
}

bool ResourceCache::StorePending(const VersionList& list, std::string& error) {
  // The disk comes first: if the write fails, the list in memory stays as it was.
  if (!engine::WriteFileAtomic(folder_ / kPending, ToJson(list), error)) return false;
  pending_ = list;
  return true;
}

void ResourceCache::VerifyPending() {
  checked_.clear();  // look at the disk again
  // Called for its side effects: it removes files that do not match and fills checked_.
  if (pending_)
    for (const VersionListEntry& e : pending_->resources) Present(e);
  // Both lists share one folder, so a file removed above may also belong to the active set; this
  // drops it from the map.
  Activate();
}

std::vector<VersionListEntry> ResourceCache::Missing() const {
  std::vector<VersionListEntry> out;
  if (const VersionList* target = Target())
    for (const VersionListEntry& e : target->resources)
      if (!Present(e)) out.push_back(e);
  return out;
}

bool ResourceCache::Accept(const VersionListEntry& e, std::string& error) {
  const fs::path part = PartFile(e);
  std::error_code ec;
  const auto size = fs::file_size(part, ec);
  // For a listed length of 1000 and a part file of 900 bytes, the error reads "got 900 bytes,
  // listed 1000".
  if (ec || static_cast<std::int64_t>(size) != e.length) {
    error = "got " + (ec ? std::string("no file") : std::to_string(size) + " bytes") + ", listed " +
            std::to_string(e.length);
  } else if (engine::Sha256FileHex(part).value_or("") != e.sha256) {
    error = "its SHA-256 is not the listed one";
  } else if (engine::ReplaceFileAtomic(part, FileOf(e.sha256), error)) {
    checked_[e.sha256] = true;
    return true;
  }
  Remove(part);
  return false;
}

bool ResourceCache::Promote(std::string& error) {
  if (!pending_) return true;
  for (const VersionListEntry& e : pending_->resources) {
    if (!Present(e)) {
      error = "'" + e.name + "' has not arrived";
      return false;
    }
  }
  // This replacement is the turning point: a stop before it leaves the old active list in place,
  // and the members change only after it has succeeded.
  if (!engine::ReplaceFileAtomic(folder_ / kPending, folder_ / kActive, error)) return false;
  active_ = std::move(pending_);
  // A moved-from optional still holds a value, so without the reset Target would go on returning
  // the emptied pending list.
  pending_.reset();
  Activate();
  return true;
}

}  // namespace fw
