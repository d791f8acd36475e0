/*
 * Turns logged events into JSON lines for an optional journal file and an optional echo callback,
 * and keeps the latest records in memory. LogEvent builds a record and hands it to Append, which
 * stamps the time, writes and echoes the line, then remembers the record. All of it shares one
 * Journal, and the memory list needs no open file, so events logged before Open or after Close are
 * still recorded.
 */
#include "engine/services/analytics_sdk.h"

#include <cmath>
#include <system_error>

#include "engine/log/journal_file.h"
#include "engine/log/log.h"
#include "engine/math/time.h"
#include "engine/reflect/json.h"

namespace tt {
namespace {

struct Journal {
  JournalFile file;
  std::filesystem::path path;
  std::vector<AnalyticsRecord> recorded;
  AnalyticsSdk::Echo echo = nullptr;
};

// Built on first use, so it is ready even for a call made while other statics are being
// initialised.
Journal& State() {
  static Journal journal;
  return journal;
}

// The dump supplies the surrounding quotes and the escapes, so callers add none.
void AppendText(std::string& out, std::string_view text) {
  // Names come from game data; a stray byte must not cost the whole line.
  out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendNumber(std::string& out, double v) { out += Json(v).dump(); }

// Milliseconds are plenty for reading a session back, and a whole second
// reads as one ("time": 0 at start-up).
void AppendTime(std::string& out, double seconds) {
  const double ms = std::round(seconds * 1000.0) / 1000.0;
  // The bound keeps the cast within range; larger and non-finite values go through AppendNumber.
  // 1.23456 comes out as 1.235, and 2.0 as 2.
  if (ms == std::floor(ms) && std::fabs(ms) < 1e15) {
    out += std::to_string(static_cast<long long>(ms));
  } else {
    AppendNumber(out, ms);
  }
}

void AppendValue(std::string& out, const AnalyticsValue& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) {
    out += std::to_string(*i);
  } else if (const double* d = std::get_if<double>(&v)) {
    AppendNumber(out, *d);  // keeps the ".0" of a whole price
  } else {
    AppendText(out, std::get<std::string>(v));
  }
}

void Remember(Journal& j, AnalyticsRecord record) {
  // Drops the oldest record to make room, which shifts all the others down one place.
  if (j.recorded.size() >= AnalyticsSdk::kRecordedLimit) j.recorded.erase(j.recorded.begin());
  j.recorded.push_back(std::move(record));
}

void WriteLine(Journal& j, const std::string& line) {
  if (!j.file.IsOpen()) return;
  std::string why;
  // A failed write closes the file: one line for the whole session, not one
  // per event.
  if (!j.file.AppendLine(line, why))
    Log::Error("analytics: cannot write " + j.path.string() + " (" + why + "); events are kept in memory only");
}

}  // namespace

void AnalyticsSdk::Open(const std::filesystem::path& dataDir) {
  Journal& j = State();
  // Reopening lets go of the previous file before its path is replaced.
  Close();
  std::error_code ec;
  // The error code is not checked here: if the directory cannot be made, opening the file fails
  // below and that is logged.
  std::filesystem::create_directories(dataDir, ec);
  j.path = dataDir / "analytics.jsonl";
  std::string why;
  if (!j.file.Open(j.path, why))
    Log::Error("analytics: cannot open " + j.path.string() + " (" + why + "); events are kept in memory only");
}

void AnalyticsSdk::Close() {
  Journal& j = State();
  j.file.Close();
  j.path.clear();
}

bool AnalyticsSdk::IsOpen() { return State().file.IsOpen(); }

void AnalyticsSdk::LogEvent(std::string_view name) { LogEvent(name, AnalyticsParams{}); }

void AnalyticsSdk::LogEvent(std::string_view name, const AnalyticsParams& params) {
  AnalyticsRecord record;
  record.event = std::string(name);
  record.params = params;
  Append(std::move(record));
}

void AnalyticsSdk::Append(AnalyticsRecord record) {
  Journal& j = State();
  // Overwrites any time the caller put in the record.
  record.time = Time::GameTime();
  // The line is built only when a file or an echo will take it, and before the record is moved
  // into memory.
  if (j.file.IsOpen() || j.echo) {
    const std::string line = ToJsonLine(record);
    WriteLine(j, line);
    if (j.echo) j.echo(line);
  }
  Remember(j, std::move(record));
}

// Refers to the live list, so logging another event can move or drop the records a caller is
// looking at.
const std::vector<AnalyticsRecord>& AnalyticsSdk::Recorded() { return State().recorded; }

void AnalyticsSdk::ClearRecorded() { State().recorded.clear(); }

void AnalyticsSdk::SetEcho(Echo echo) { State().echo = echo; }

std::string AnalyticsSdk::ToJsonLine(const AnalyticsRecord& record) {
  std::string out = "{\"time\": ";
  AppendTime(out, record.time);
  if (!record.sdk.empty()) {
    out += ", \"sdk\": ";
    AppendText(out, record.sdk);
  }
  out += ", \"event\": ";
  AppendText(out, record.event);
  // Tests presence, not value: a sum of 0 is still written.
  if (record.valueToSum) {
    out += ", \"valueToSum\": ";
    AppendNumber(out, *record.valueToSum);
  }
  if (!record.params.empty()) {
    out += ", \"params\": {";
    bool first = true;
    for (const auto& [name, value] : record.params) {
      if (!first) out += ", ";
      first = false;
      AppendText(out, name);
      out += ": ";
      AppendValue(out, value);
    }
    out += '}';
  }
  out += '}';
  return out;
}

}  // namespace tt
