#include "engine/log/log.h"

#include <iostream>
#include <mutex>
#include <system_error>

#include "engine/log/journal_file.h"

namespace tt {
namespace {

constexpr std::string_view kErrorPrefix = "ERROR: ";

struct LogState {
  std::mutex mutex;  // the audio backend may log from its own thread
  JournalFile file;
  bool echo = true;
  bool dev = false;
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

// A line may quote outside input (a name from a modded data file, a typed
// value); past this it is cut, so no one line can fill the log.
constexpr size_t kMaxLineBytes = 1000;

// Where to cut `line` to at most `max` bytes without splitting a UTF-8
// sequence.
size_t CutAt(std::string_view line, size_t max) {
  size_t at = max;
  while (at > 0 && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) --at;
  return at;
}

void Write(std::string_view prefix, std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::string full;
  if (line.size() > kMaxLineBytes) {
    const std::string tail = "... (" + std::to_string(line.size()) + " bytes)";
    full.reserve(prefix.size() + kMaxLineBytes + tail.size());
    full.append(prefix).append(line.substr(0, CutAt(line, kMaxLineBytes))).append(tail);
  } else {
    full.reserve(prefix.size() + line.size());
    full.append(prefix).append(line);
  }
  if (s.echo) std::cerr << full << '\n';
  // Each line goes straight to the file: what one reads after a crash must
  // be there.
  std::string why;
  if (s.file.IsOpen() && !s.file.AppendLine(full, why)) {
    std::cerr << "ERROR: log: cannot write " << s.file.Path().string() << " (" << why
              << "); logging to standard error only\n";
  }
  Remember(s, std::move(full));
}

}  // namespace

void Log::Open(const std::filesystem::path& dataDir) {
  std::string failure;
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.Close();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path path = dataDir / "log.txt";
    std::string why;
    if (!s.file.Open(path, why)) failure = "log: cannot open " + path.string() + " (" + why + "); logging to standard error only";
  }
  if (!failure.empty()) Error(failure);
}

void Log::Close() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file.Close();
}

void Log::Flush() {}

void Log::Info(std::string_view line) { Write({}, line); }

void Log::Error(std::string_view line) { Write(kErrorPrefix, line); }

void Log::Dev(std::string_view line) {
  if (State().dev) Write({}, line);
}

void Log::SetDeveloper(bool on) { State().dev = on; }

bool Log::Developer() { return State().dev; }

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
