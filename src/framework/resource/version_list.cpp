/*
 * Turns the text of a version list into checked entries and writes such a list back as JSON.
 * ParseVersionList is all or nothing: the first bad field, name, length or hash gives an error
 * text and no list. It runs each name through IsUpdatableAssetName, which can also be called alone
 * and judges the text of the name without looking at the disk. ToJson writes the same keys that
 * ParseVersionList reads, so a written list can be parsed again.
 */
#include "framework/resource/version_list.h"

#include <set>

#include "engine/json/json.h"

namespace fw {

namespace {

// The closing '/' matters: without it a sibling such as "Assets/GameAssetsOld/" would match too.
constexpr std::string_view kPrefix = "Assets/GameAssets/";

// Returns false so that a check can store its reason and leave in one statement; `why` may be
// null.
bool Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

bool EndsWith(std::string_view s, std::string_view end) {
  // The size test comes first, since a longer `end` would wrap the subtraction and make substr
  // throw.
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Upper-case digits are refused, so a hash has one spelling and can be compared as text.
bool IsHex64(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

// The pointer refers into `resources` and is invalid once that vector is changed. Names match
// exactly, including case.
const VersionListEntry* VersionList::Find(const std::string& name) const {
  for (const VersionListEntry& e : resources)
    if (e.name == name) return &e;
  return nullptr;
}

bool IsUpdatableAssetName(std::string_view name, std::string* why) {
  for (char c : name) {
    // As a signed char, a UTF-8 byte of 0x80 or more would be negative and count as a control
    // byte; the cast lets such names pass.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return Refuse(why, "control byte in the name");
    if (c == '\\') return Refuse(why, "back-slash in the name");
    if (c == ':') return Refuse(why, "drive or scheme in the name");
  }
  if (name.rfind(kPrefix, 0) != 0) return Refuse(why, "not under Assets/GameAssets/");
  std::string_view rest = name;
  // Walks the name part by part: "Assets/GameAssets/../x.txt" fails at its third part, and a
  // doubled slash fails as an empty one.
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return Refuse(why, "empty, '.' or '..' part in the name");
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
    // An empty rest would end the loop unchecked, so a trailing '/' is caught here.
    if (rest.empty()) return Refuse(why, "the name ends with '/'");
  }
  // The comparison is case-sensitive: "a.png" passes and "a.PNG" does not.
  for (std::string_view ext : {".txt", ".json", ".png", ".ogg", ".xml"})
    if (EndsWith(name, ext)) return true;
  return Refuse(why, "not a .txt, .json, .png, .ogg or .xml file");
}

std::optional<VersionList> ParseVersionList(std::string_view text, std::string& error) {
  // With exceptions turned off, bad syntax gives a discarded value, which the next test catches.
  engine::json::Json j = engine::json::Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  VersionList list;
  // Missing keys and values of the wrong type throw inside this block; the handler below turns
  // them into an error text.
  try {
    list.internalResourceVersion = engine::json::NumberOrThrow<int>(j.at("InternalResourceVersion"));
    list.internalGameVersion = engine::json::NumberOrThrow<int>(j.at("InternalGameVersion"));
    std::set<std::string> seen;
    for (const auto& r : j.at("Resources")) {
      VersionListEntry e;
      e.name = r.at("Name").get<std::string>();
      e.length = engine::json::NumberOrThrow<std::int64_t>(r.at("Length"));
      e.sha256 = r.at("SHA256").get<std::string>();
      std::string why;
      if (!IsUpdatableAssetName(e.name, &why)) {
        error = "refused name '" + e.name + "': " + why;
        return std::nullopt;
      }
      // insert reports false for a name already in the set, so a repeated name refuses the whole
      // list and Find has one possible answer.
      if (!seen.insert(e.name).second) {
        error = "'" + e.name + "' is listed twice";
        return std::nullopt;
      }
      if (e.length < 1 || e.length > kMaxResourceBytes) {
        error = "'" + e.name + "' has length " + std::to_string(e.length);
        return std::nullopt;
      }
      if (!IsHex64(e.sha256)) {
        error = "'" + e.name + "' has no SHA-256 of 64 lower-case hex digits";
        return std::nullopt;
      }
      list.resources.push_back(std::move(e));
    }
  } catch (const std::exception& ex) {
    error = std::string("malformed list: ") + ex.what();
    return std::nullopt;
  }
  return list;
}

std::string ToJson(const VersionList& list) {
  engine::json::Json j = engine::json::Json::object();
  j["InternalResourceVersion"] = list.internalResourceVersion;
  j["InternalGameVersion"] = list.internalGameVersion;
  j["Resources"] = engine::json::Json::array();
  for (const VersionListEntry& e : list.resources)
    j["Resources"].push_back({{"Name", e.name}, {"Length", e.length}, {"SHA256", e.sha256}});
  return j.dump(1);
}

}  // namespace fw
