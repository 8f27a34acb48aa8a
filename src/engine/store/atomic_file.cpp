/*
 * Replaces files so that a reader or a crash meets either the old contents or the new, not a mix.
 * The data is synced before the rename and the folder after it: the first keeps the new name from
 * pointing at unwritten data, the second makes the rename itself last.
 */
#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string Why(const std::string& what) { return what + ": " + std::strerror(errno); }

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
  // A bare file name has an empty parent path, which means the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Why("cannot open folder '" + folder.string() + "'");
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) error = Why("cannot sync folder '" + folder.string() + "'");
  ::close(fd);
  return ok;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take less than asked: if 4 of 10 bytes go out, the loop goes on with the other 6.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& target, std::string_view data, std::string& error) {
  // The temporary sits in the target's folder because rename cannot cross file systems.
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = Why("cannot create a temporary beside '" + target.string() + "'");
    return false;
  }
  // mkstemp creates the file for its owner alone, hence the fchmod.
  bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
  if (!ok) error = Why("cannot write '" + temp + "'");
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = Why("cannot close '" + temp + "'");
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = Why("cannot rename onto '" + target.string() + "'");
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // A failure from here on comes after the swap, so the target already holds the new data.
  return SyncFolder(target.parent_path(), error);
}

bool ReplaceFileAtomic(const std::filesystem::path& from, const std::filesystem::path& target,
                       std::string& error) {
  const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  bool ok = fd >= 0 && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) {
    error = Why("cannot sync '" + from.string() + "'");
    return false;
  }
  if (::rename(from.c_str(), target.c_str()) != 0) {
    error = Why("cannot rename '" + from.string() + "' onto '" + target.string() + "'");
    return false;
  }
  return SyncFolder(target.parent_path(), error);
}

}  // namespace engine
