#pragma once
// The downloaded resource sets under the data folder:
//   active.json   the list whose every file has arrived and checked: the set the game reads
//   pending.json  a newer list whose files are still arriving
//   files/<sha256> one checked file per content hash (servers' names never become paths)
// A set built for another game version is removed. Files are written 0644 and never run.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "framework/resource/version_list.h"

namespace fw {

class ResourceCache {
 public:
  ResourceCache(std::filesystem::path folder, int internalGameVersion);

  const std::filesystem::path& Folder() const { return folder_; }
  // Reads both lists, drops those of another game version and the leftovers of cut downloads, and
  // checks each file of the active set: only the files that match serve reads.
  void Load();

  const std::optional<VersionList>& Active() const { return active_; }
  const std::optional<VersionList>& Pending() const { return pending_; }
  // The list the next update works towards: the pending one, else the active one.
  const VersionList* Target() const;
  // The cached file that stands in for an asset path, when the active set has it.
  std::optional<std::filesystem::path> FileFor(const std::string& assetPath) const;

  bool StorePending(const VersionList& list, std::string& error);
  // Checks every file the pending list names that is present; a file that fails is removed.
  void VerifyPending();
  // Entries of the target list whose file is not here yet.
  std::vector<VersionListEntry> Missing() const;
  // Where a download of `entry` goes before it is checked, and where it goes after.
  std::filesystem::path PartFile(const VersionListEntry& entry) const;
  std::filesystem::path FileOf(const std::string& sha256) const;
  // Checks a finished download (length and hash) and moves it in; false with the reason (the part
  // file is removed).
  bool Accept(const VersionListEntry& entry, std::string& error);
  // When every file of the pending list is here: it becomes the active set by one rename.
  bool Promote(std::string& error);

 private:
  std::optional<VersionList> ReadList(const char* name);
  bool Present(const VersionListEntry& e) const;
  void Activate();

  std::filesystem::path folder_;
  int gameVersion_;
  std::optional<VersionList> active_;
  std::optional<VersionList> pending_;
  std::map<std::string, std::filesystem::path> activeFiles_;  // asset path -> checked file
  mutable std::map<std::string, bool> checked_;              // hash -> file matched (a cache of reads)
};

}  // namespace fw
