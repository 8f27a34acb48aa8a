#pragma once
// Writing a file so that a crash leaves either the old file or the whole new one: a temporary in
// the same folder, flushed and synced, renamed over the target, then the folder synced.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Read-write for the owner, readable by others, never executable.
constexpr std::filesystem::perms kDataFilePerms = std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_write |
                                                  std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read;

// False with the reason in `error`; the target is then unchanged and no temporary is left.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view data, std::string& error);

// Moves a finished file into place the same way (rename, then the folder synced), mode 0644.
bool ReplaceFileAtomic(const std::filesystem::path& from, const std::filesystem::path& target,
                       std::string& error);

}  // namespace engine
