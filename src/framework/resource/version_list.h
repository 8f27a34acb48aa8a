#pragma once
// The resource version list: which asset files make one downloadable resource set. JSON:
//   {"InternalResourceVersion": 3, "InternalGameVersion": 1,
//    "Resources": [{"Name": "Assets/GameAssets/...", "Length": 120, "SHA256": "<64 hex>"}, ...]}
// Every name and figure comes from a server, so each is checked before anything uses it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct VersionListEntry {
  std::string name;  // an asset path: a lookup key only, never a file name
  std::int64_t length = 0;
  std::string sha256;  // lower-case hex
};

struct VersionList {
  int internalResourceVersion = 0;
  int internalGameVersion = 0;
  std::vector<VersionListEntry> resources;

  const VersionListEntry* Find(const std::string& name) const;
};

constexpr std::int64_t kMaxResourceBytes = 64ll << 20;
constexpr std::int64_t kMaxVersionListBytes = 4 << 20;

// A relative asset path under "Assets/GameAssets/" ending .txt, .json, .png, .ogg or .xml, with no
// "..", root, back-slash or control byte. False with the reason in `why`.
bool IsUpdatableAssetName(std::string_view name, std::string* why = nullptr);

// Parses and checks a list: every name as above and named once, lengths 1..kMaxResourceBytes,
// hashes 64 hex digits. None with the reason in `error`.
std::optional<VersionList> ParseVersionList(std::string_view text, std::string& error);
std::string ToJson(const VersionList& list);

}  // namespace fw
