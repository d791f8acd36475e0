/*
 * Loads and vets text that comes from outside the program. ReadInputFile reads a regular file
 * through one open descriptor and reports file errors as a status with a reason. FindTooDeepJson
 * measures bracket nesting in one flat pass without recursion, and Excerpt shortens what is quoted
 * in messages. The three share no state and do not call one another.
 */
#include "engine/base/outside_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tt {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return "not a regular file";
}

}  // namespace

InputFile ReadInputFile(const std::filesystem::path& file, size_t maxBytes) {
  InputFile out;
  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    out.status = errno == ENOENT ? InputFile::Status::Missing : InputFile::Status::Unreadable;
    out.why = errno == EISDIR ? "a directory, not a file" : std::strerror(errno);
    return out;
  }
  // Asks the open descriptor, not the path, so the file checked is the file read even if the path
  // is replaced meanwhile. The branches below must all reach close, so none of them returns.
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    out.status = InputFile::Status::Unreadable;
    out.why = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    out.status = InputFile::Status::NotRegular;
    out.why = KindOf(info.st_mode);
  } else if (size_t(info.st_size) > maxBytes) {
    out.status = InputFile::Status::TooBig;
    out.why = std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
  } else {
    out.status = InputFile::Status::Read;
    out.text.resize(size_t(info.st_size));
    size_t got = 0;
    // The file may change under us; never read past the limit either way.
    while (true) {
      // A full buffer does not prove the end of the file, so it grows and reads again. A 100-byte
      // file grows to 4196, gets 0 from the next read and is trimmed to 100. At the limit, a
      // one-byte probe looks for more data instead.
      if (got == out.text.size()) {
        if (out.text.size() >= maxBytes) {
          char extra;
          if (::read(fd, &extra, 1) > 0) {
            out.status = InputFile::Status::TooBig;
            out.why = "more than the " + std::to_string(maxBytes) + " bytes allowed";
            out.text.clear();
          }
          break;
        }
        out.text.resize(std::min(maxBytes, out.text.size() + 4096));
      }
      const ssize_t n = ::read(fd, out.text.data() + got, out.text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        out.status = InputFile::Status::Unreadable;
        out.why = std::strerror(errno);
        out.text.clear();
        break;
      }
      if (n == 0) break;
      got += size_t(n);
    }
    if (out.status == InputFile::Status::Read) out.text.resize(got);
  }
  ::close(fd);
  return out;
}

std::optional<std::string> FindTooDeepJson(std::string_view text, int maxDepth) {
  int depth = 0;
  size_t line = 1, lineStart = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth) return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1);
        break;
      case ']':
      case '}':
        // Extra closing brackets must not push the depth below zero, or openings after them would
        // be undercounted.
        if (depth > 0) --depth;
        break;
      case '\n':
        ++line;
        lineStart = i + 1;
        break;
      default: break;
    }
  }
  return std::nullopt;
}

std::string Excerpt(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // text[cut] is the first byte dropped. Cutting "aéb" to 2 bytes would split the é, so cut moves
  // back to 1 and the result is "a... (4 bytes)".
  size_t cut = maxBytes;
  // Back off continuation bytes so the excerpt stays valid UTF-8.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace tt
