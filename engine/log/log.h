// The developer log: plain and error lines to dataDir/log.txt (kept to a
// bounded size, see JournalFile) and to standard error, with the last lines
// kept in memory so tests can read them. A line longer than a screenful is
// cut.
#pragma once

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tt {

namespace log_detail {

inline void FormatInto(std::ostream& out, std::string_view fmt) { out << fmt; }

template <class T, class... R>
void FormatInto(std::ostream& out, std::string_view fmt, const T& first, const R&... rest) {
  const size_t at = fmt.find("{}");
  if (at == std::string_view::npos) {
    out << fmt;  // more arguments than holes: the extra ones are dropped
    return;
  }
  out << fmt.substr(0, at) << first;
  FormatInto(out, fmt.substr(at + 2), rest...);
}

}  // namespace log_detail

class Log {
 public:
  static constexpr size_t kRecentLines = 256;

  // Appends to dataDir/log.txt (the folder is created). Until this is called
  // lines go to standard error and the recent buffer only.
  static void Open(const std::filesystem::path& dataDir);
  static void Close();
  // Every line is on disk as soon as it is logged; kept for callers that
  // copy the files elsewhere (a browser tab) and say so.
  static void Flush();

  static void Info(std::string_view line);
  static void Error(std::string_view line);  // "ERROR: " + line
  // A line for developers only (what a tap hit, each haptic pulse): logged
  // with --dev or in a developer build, dropped in a player's run.
  static void Dev(std::string_view line);
  template <class... A>
  static void DevFormat(std::string_view fmt, const A&... args) {
    if (Developer()) Info(FormatText(fmt, args...));
  }
  static void SetDeveloper(bool on);
  static bool Developer();

  // An info line with each "{}" replaced by the next argument as an
  // ostream would print it (bools as true/false).
  template <class... A>
  static void Format(std::string_view fmt, const A&... args) {
    Info(FormatText(fmt, args...));
  }

  // The same substitution, returned instead of written; for error lines
  // and messages that go elsewhere.
  template <class... A>
  static std::string FormatText(std::string_view fmt, const A&... args) {
    std::ostringstream out;
    out << std::boolalpha;
    log_detail::FormatInto(out, fmt, args...);
    return std::move(out).str();
  }

  static void SetEcho(bool echoToStderr);

  static const std::vector<std::string>& Recent();
  static void ClearRecent();
};

}  // namespace tt
