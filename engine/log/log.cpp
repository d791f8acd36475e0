/*
 * Sends each line to standard error, to the file when one is open, and to a short in-memory
 * history. Info and Error both go through Write, which does all three under one mutex, so lines
 * from different threads do not mix. Open and Close only change whether the file takes part.
 */
#include "engine/log/log.h"

#include <fstream>
#include <iostream>
#include <mutex>
#include <system_error>

namespace tt {
namespace {

constexpr std::string_view kErrorPrefix = "ERROR: ";

struct LogState {
  std::mutex mutex;  // the audio backend may log from its own thread
  std::ofstream file;
  bool echo = true;
  std::vector<std::string> recent;
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

void Remember(LogState& s, std::string line) {
  // At 256 lines the oldest goes before the new one is added, so the history never grows past that
  // size.
  if (s.recent.size() >= Log::kRecentLines) s.recent.erase(s.recent.begin());
  s.recent.push_back(std::move(line));
}

void Write(std::string_view prefix, std::string_view line, bool flush) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::string full;
  full.reserve(prefix.size() + line.size());
  full.append(prefix).append(line);
  if (s.echo) std::cerr << full << '\n';
  if (s.file.is_open()) {
    // A plain newline does not flush, so info lines may wait in the stream's buffer until an
    // error, Flush or Close.
    s.file << full << '\n';
    // Errors are what one reads after a crash, so they must reach the disk.
    if (flush) s.file.flush();
  }
  // Comes last because it moves the text away.
  Remember(s, std::move(full));
}

}  // namespace

void Log::Open(const std::filesystem::path& dataDir) {
  // The message is kept until the block below has released the lock. Error takes the same mutex,
  // which is not recursive, so calling it inside would deadlock.
  std::string failure;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so a second Open has to close the first file.
    if (s.file.is_open()) s.file.close();
    std::error_code ec;
    // With the error code a failure here does not throw. Whether the file opens decides the
    // outcome; the code only adds a reason to the message.
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path path = dataDir / "log.txt";
    s.file.open(path, std::ios::out | std::ios::app);
    if (!s.file.is_open()) {
      failure = "log: cannot open " + path.string() + (ec ? " (" + ec.message() + ")" : std::string()) +
                "; logging to standard error only";
    }
  }
  if (!failure.empty()) Error(failure);
}

void Log::Close() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) {
    s.file.flush();
    s.file.close();
  }
}

void Log::Flush() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.flush();
}

void Log::Info(std::string_view line) { Write({}, line, false); }

void Log::Error(std::string_view line) { Write(kErrorPrefix, line, true); }

void Log::SetEcho(bool echoToStderr) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Affects standard error alone; the file and the history still get every line.
  s.echo = echoToStderr;
}

const std::vector<std::string>& Log::Recent() { return State().recent; }

void Log::ClearRecent() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.recent.clear();
}

}  // namespace tt
