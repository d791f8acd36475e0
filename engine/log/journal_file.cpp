/*
 * Appends lines to a size-limited file through a raw descriptor. Each open goes through
 * OpenRegular, which returns a descriptor only for a regular file. AppendLine rotates first when a
 * line would cross the limit, then writes it whole. A failed rotation or write leaves the journal
 * closed, and appends then fail until Open succeeds again.
 */
#include "engine/log/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tt {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// O_NONBLOCK: a FIFO's open would otherwise wait for a reader forever.
// O_NOFOLLOW: a link planted in place of the file must not send our writes
// elsewhere. The kind is checked on the open descriptor, so nothing can be
// swapped in between.
int OpenRegular(const std::filesystem::path& file, int flags, std::string& why) {
  const int fd = ::open(file.c_str(), flags | O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    if (error == ELOOP) {
      why = "a symbolic link";
    } else if (error == ENXIO) {
      why = "a FIFO";
    } else {
      why = std::strerror(error);
    }
    return -1;
  }
  struct stat info{};
  const bool known = ::fstat(fd, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    // The reason is read before close, which may overwrite errno.
    why = known ? KindOf(info.st_mode) : std::strerror(errno);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool WriteAll(int fd, std::string_view text, std::string& why) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so it is reported as a full disk instead of looping
      // forever.
      why = std::strerror(n < 0 ? errno : ENOSPC);
      return false;
    }
    done += size_t(n);
  }
  return true;
}

}  // namespace

bool JournalFile::Open(const std::filesystem::path& file, std::string& why, size_t limitBytes) {
  Close();
  const int fd = OpenRegular(file, O_APPEND, why);
  if (fd < 0) return false;
  struct stat info{};
  ::fstat(fd, &info);
  path_ = file;
  limit_ = limitBytes;
  // Bytes from earlier sessions count towards the limit.
  size_ = size_t(info.st_size);
  fd_ = fd;
  return true;
}

void JournalFile::Close() {
  // path_ is kept, so a caller can still name the file after a failure.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

bool JournalFile::Rotate(std::string& why) {
  ::close(fd_);
  // Cleared at once, so a failure below cannot lead to closing the same descriptor number twice.
  fd_ = -1;
  std::filesystem::path old = path_;
  old += ".1";
  // rename replaces NAME.1 itself, a link there included, never its target.
  if (::rename(path_.c_str(), old.c_str()) != 0) {
    why = "cannot rotate to " + old.string() + ": " + std::strerror(errno);
    return false;
  }
  const int fd = OpenRegular(path_, O_APPEND | O_TRUNC, why);
  if (fd < 0) return false;
  fd_ = fd;
  size_ = 0;
  return true;
}

bool JournalFile::AppendLine(std::string_view line, std::string& why) {
  if (fd_ < 0) {
    why = "not open";
    return false;
  }
  const size_t bytes = line.size() + 1;
  // With limit 100 and size 90, a 9-character line fits exactly and a 10-character one rotates. An
  // empty file never rotates, so an oversized line is still written.
  if (size_ > 0 && size_ + bytes > limit_ && !Rotate(why)) {
    Close();
    return false;
  }
  std::string text;
  text.reserve(bytes);
  text.append(line).push_back('\n');
  if (!WriteAll(fd_, text, why)) {
    Close();
    return false;
  }
  size_ += bytes;
  return true;
}

// The caller owns the descriptor and must close it.
int JournalFile::OpenOutput(const std::filesystem::path& file, std::string& why) {
  return OpenRegular(file, O_TRUNC, why);
}

}  // namespace tt
