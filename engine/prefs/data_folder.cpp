#include "engine/prefs/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tt {
namespace {

struct Held {
  std::filesystem::path dir;
  int fd = -1;
};

Held& State() {
  static Held held;
  return held;
}

}  // namespace

bool DataFolder::Claim(const std::filesystem::path& dir, std::string& why) {
  Held& held = State();
  if (held.fd >= 0 && held.dir == dir) return true;
  Release();

  const std::string name = dir.string();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    why =
        "the data folder " + name + " cannot be used: " +
        (std::filesystem::exists(dir) ? std::string("it is not a folder") : "cannot create it (" + ec.message() + ")");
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
        "the data folder " + name + " cannot be used: cannot open " + lock.string() + " (" + std::strerror(errno) + ")";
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
  held.dir = dir;
  held.fd = fd;
  return true;
}

void DataFolder::Release() {
  Held& held = State();
  // The lock file stays: removing it would let a third game lock a new
  // file while a second still waits on the old one.
  if (held.fd >= 0) ::close(held.fd);
  held = Held{};
}

bool DataFolder::Holds(const std::filesystem::path& dir) {
  const Held& held = State();
  return held.fd >= 0 && held.dir == dir;
}

}  // namespace tt
