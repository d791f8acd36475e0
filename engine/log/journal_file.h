// An append-only text file in the data folder that cannot grow without end:
// the developer log and the analytics journal. A long session (a 60-hour
// soak writes about 85 KB an hour) keeps at most one full file and one
// rotated copy beside it (NAME.1), and in a browser that bounds what is
// copied to its storage too.
//
// Outside input can name these files (a FIFO, a device, a symbolic link left
// in the folder), so Open takes only a regular file: the open never blocks
// (a FIFO without a reader is refused at once, one with a reader is refused
// by its kind) and never follows a symbolic link.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tt {

class JournalFile {
 public:
  static constexpr size_t kDefaultLimitBytes = size_t(256) << 10;

  JournalFile() = default;
  ~JournalFile() { Close(); }
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  // Appends to `file`. False with a short reason ("a FIFO", "a symbolic
  // link", a system error) when it cannot be used.
  bool Open(const std::filesystem::path& file, std::string& why, size_t limitBytes = kDefaultLimitBytes);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Writes `line` and a newline, straight to the file (a crash loses
  // nothing). Past the limit the file first becomes NAME.1 (replacing the
  // one before) and a fresh one starts. False with a reason when the write
  // failed; the file is then closed.
  bool AppendLine(std::string_view line, std::string& why);

  const std::filesystem::path& Path() const { return path_; }
  size_t Size() const { return size_; }

  // Opens `file` for writing as an output the player named (a screenshot, a
  // recording): created or truncated, a regular file only, never blocking,
  // never through a symbolic link. The descriptor, or -1 with a reason.
  static int OpenOutput(const std::filesystem::path& file, std::string& why);

 private:
  bool Rotate(std::string& why);

  std::filesystem::path path_;
  size_t limit_ = kDefaultLimitBytes;
  size_t size_ = 0;
  int fd_ = -1;
};

}  // namespace tt
