#include "engine/prefs/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/outside_input.h"

namespace tt {
namespace {

struct Held {
  std::filesystem::path dir;
  int fd = -1;
  int besideFd = -1;  // the lock beside the folder, or -1
};

// A lock that only lives in the folder goes with it: delete the folder under
// a running game and a second game makes a new one and a new lock. So the
// game also locks a file beside the folder, in its parent (".NAME.lock"),
// which the deletion leaves alone. Where the parent cannot be written the
// folder's own lock is all there is.
std::filesystem::path BesideLock(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(dir, ec), ec);
  if (ec) return {};
  if (!real.has_filename()) real = real.parent_path();
  if (!real.has_filename() || real.parent_path() == real) return {};
  return real.parent_path() / ("." + real.filename().string() + ".lock");
}

// 0: held; EWOULDBLOCK: another game holds it; another errno: no such lock.
int TakeLock(const std::filesystem::path& file, int& fd) {
  fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return errno;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    fd = -1;
    return error;
  }
  return 0;
}

Held& State() {
  static Held held;
  return held;
}

}  // namespace

bool DataFolder::Claim(const std::filesystem::path& dir, std::string& why) {
  Held& held = State();
  if (held.fd >= 0 && held.dir == dir) return true;
  Release();

  // The name is the player's own (a flag): quoted back cut short, and every
  // file system call answers with a code, never a throw, so a name too long
  // or a loop of links is one line.
  const std::string name = Excerpt(dir.string(), 200);
  std::error_code ec, kindError;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, kindError)) {
    const bool there = std::filesystem::exists(dir, kindError);
    why = "the data folder " + name + " cannot be used: " +
          (there ? std::string("it is not a folder")
                 : "cannot create it (" + (ec ? ec : kindError).message() + ")");
    return false;
  }
  // access() tells a read-only mount apart even for root, who may write
  // anywhere else.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    why = "the data folder " + name + " cannot be used: " + std::strerror(errno);
    return false;
  }
  const std::filesystem::path lock = dir / kLockFileName;
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    why =
        "the data folder " + name + " cannot be used: cannot open " + Excerpt(lock.string(), 200) + " (" + std::strerror(errno) + ")";
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    why = error == EWOULDBLOCK
              ? "another game is running on the data folder " + name + "; quit it first, or pass another --data-dir"
              : "the data folder " + name + " cannot be locked (" + std::strerror(error) + ")";
    return false;
  }
  int beside = -1;
  if (const std::filesystem::path file = BesideLock(dir); !file.empty() && TakeLock(file, beside) == EWOULDBLOCK) {
    ::close(fd);
    why = "another game is running on the data folder " + name + " (its lock " + Excerpt(file.string(), 200) +
          " is held); quit it first, or pass another --data-dir";
    return false;
  }
  held.dir = dir;
  held.fd = fd;
  held.besideFd = beside;
  return true;
}

void DataFolder::Release() {
  Held& held = State();
  // The lock file stays: removing it would let a third game lock a new
  // file while a second still waits on the old one.
  if (held.fd >= 0) ::close(held.fd);
  if (held.besideFd >= 0) ::close(held.besideFd);
  held = Held{};
}

bool DataFolder::Holds(const std::filesystem::path& dir) {
  const Held& held = State();
  return held.fd >= 0 && held.dir == dir;
}

}  // namespace tt
