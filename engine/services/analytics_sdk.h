#pragma once
// The mobile analytics SDK, as a local stand-in: every event becomes one JSON
// line in dataDir/analytics.jsonl, written through at once so a crash loses
// nothing; nothing leaves the machine.
//   {"time": 12.5, "event": "level_start", "params": {"level": 5}}
// Without Open the events are only kept in memory, which is what tests read.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tt {

// A parameter value keeps its kind in the file: 5, 250.0 and "12.boss" are
// three different things to whoever reads the log.
using AnalyticsValue = std::variant<int32_t, double, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue, std::less<>>;

struct AnalyticsRecord {
  double time = 0;  // scaled game seconds
  std::string sdk;  // empty for this SDK, "social" for the social one
  std::string event;
  std::optional<double> valueToSum;  // social app events only
  AnalyticsParams params;
};

class AnalyticsSdk {
 public:
  // Memory is bounded in a long session; tests never come near it.
  static constexpr size_t kRecordedLimit = 1024;

  // Appends to dataDir/analytics.jsonl (the folder is created). A file that
  // cannot be opened or written gives one error line; recording goes on in
  // memory.
  static void Open(const std::filesystem::path& dataDir);
  static void Close();
  static bool IsOpen();

  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, const AnalyticsParams& params);

  // The shared journal; the social SDK writes its app events here too. The
  // record's time is stamped now.
  static void Append(AnalyticsRecord record);

  // Every event since start (or the last clear), open or not, oldest first.
  static const std::vector<AnalyticsRecord>& Recorded();
  static void ClearRecorded();

  // Also hands each line (as in the file, without the newline) to `echo`,
  // open or not; null for none. The browser shows them in its console.
  using Echo = void (*)(std::string_view line);
  static void SetEcho(Echo echo);

  // The record as its line in the file, without the newline.
  static std::string ToJsonLine(const AnalyticsRecord& record);
};

}  // namespace tt
