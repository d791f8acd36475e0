/*
 * Checks that analytics events reach three places: a JSON-lines file, an in-memory record and an
 * optional echo callback. The SDK is static state shared by the tests, so the fixture closes and
 * clears it on both sides of each one. Open takes a folder, and the tests then read
 * analytics.jsonl inside it back from disk. Events logged without a usable file must still be
 * recorded and echoed. SocialSdk appears because its own events travel through the same log.
 */
#include "engine/services/analytics_sdk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/math/time.h"
#include "engine/services/social_sdk.h"
#include "tests/temp_folder.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty list, since the first getline fails.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t ErrorLines() {
  size_t n = 0;
  // The bool from starts_with adds 0 or 1. Only lines logged since the last ClearRecent can count.
  for (const std::string& line : Log::Recent()) n += line.starts_with("ERROR: ");
  return n;
}

class AnalyticsSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
    Time::Reset();
    AnalyticsSdk::Close();
    AnalyticsSdk::ClearRecorded();
    SocialSdk::Reset();
  }
  void TearDown() override {
    // The callback is static state too, so a test that sets one must not leave it for the next.
    AnalyticsSdk::SetEcho(nullptr);
    AnalyticsSdk::Close();
    AnalyticsSdk::ClearRecorded();
    SocialSdk::Reset();
    Time::Reset();
  }
  fs::path File() const { return dir_ / "analytics.jsonl"; }
  TempFolder dir_{"analytics", TempFolder::Start::Absent};
};

TEST_F(AnalyticsSdkTest, EachEventIsOneJsonLineKeepingItsValueTypes) {
  AnalyticsSdk::Open(dir_);  // the folder does not exist yet on a new machine
  ASSERT_TRUE(AnalyticsSdk::IsOpen());
  // Init and ActivateApp each log an event of their own, which accounts for the first two of the
  // six lines.
  SocialSdk::Init(nullptr);
  SocialSdk::ActivateApp();
  AnalyticsSdk::LogEvent("level_start", {{"level", 5}});
  // 1.25 has an exact binary form, so the time survives the trip through float and JSON unchanged.
  Time::Advance(1.25f);
  AnalyticsSdk::LogEvent("item_buy", {{"item", "Bundle_Small \"x\""}, {"price", 250.0}});
  AnalyticsSdk::LogEvent("level_fail", {{"level", "12.boss"}});
  AnalyticsSdk::LogEvent("click_shop");
  // Flushed per line: readable before the file is closed.
  const std::vector<std::string> lines = Lines(File());
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], R"({"time": 0, "sdk": "social", "event": "initialize"})");
  EXPECT_EQ(lines[1], R"({"time": 0, "sdk": "social", "event": "activate_app"})");
  EXPECT_EQ(lines[2], R"({"time": 0, "event": "level_start", "params": {"level": 5}})");

  std::vector<nlohmann::json> docs;
  for (const std::string& line : lines) docs.push_back(nlohmann::json::parse(line));  // throws on a bad line
  EXPECT_TRUE(docs[2]["params"]["level"].is_number_integer());
  EXPECT_DOUBLE_EQ(docs[3]["time"].get<double>(), 1.25);
  EXPECT_EQ(docs[3]["params"]["item"], "Bundle_Small \"x\"");
  EXPECT_TRUE(docs[3]["params"]["price"].is_number_float());  // 250.0, not 250
  EXPECT_EQ(docs[3]["params"]["price"].get<double>(), 250.0);
  // A level may be a number or a name. The string has to stay a string even though it starts with
  // digits.
  EXPECT_TRUE(docs[4]["params"]["level"].is_string());
  EXPECT_EQ(docs[4]["params"]["level"], "12.boss");
  EXPECT_EQ(docs[5]["event"], "click_shop");
  EXPECT_FALSE(docs[5].contains("params"));
  EXPECT_FALSE(docs[5].contains("sdk"));

  // A later session appends to the same file.
  AnalyticsSdk::Close();
  AnalyticsSdk::Open(dir_);
  AnalyticsSdk::LogEvent("level_start", {{"level", 6}});
  EXPECT_EQ(Lines(File()).size(), 7u);
  // Closing and reopening does not empty the in-memory record, so it matches the file's seven
  // lines.
  EXPECT_EQ(AnalyticsSdk::Recorded().size(), 7u);
  EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(AnalyticsSdkTest, WithoutAFileEventsAreKeptInMemory) {
  AnalyticsSdk::LogEvent("level_complete", {{"level", 4}});
  EXPECT_FALSE(AnalyticsSdk::IsOpen());
  EXPECT_FALSE(fs::exists(File()));
  ASSERT_EQ(AnalyticsSdk::Recorded().size(), 1u);
  const AnalyticsRecord& r = AnalyticsSdk::Recorded()[0];
  EXPECT_EQ(r.event, "level_complete");
  EXPECT_EQ(r.sdk, "");
  // std::get throws if the variant holds another type, so this also checks that a plain int is
  // stored as int32_t.
  EXPECT_EQ(std::get<int32_t>(r.params.at("level")), 4);
}

TEST_F(AnalyticsSdkTest, AFileThatCannotBeWrittenGivesOneErrorLineAndRecordingGoesOn) {
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& file);
  };
  const Case cases[] = {
      {"the path is a folder", [](const fs::path& file) { fs::create_directories(file); }},
      {"the disk is full",
       [](const fs::path& file) {
         fs::create_directories(file.parent_path());
         // On Linux /dev/full can be opened but fails writes with "no space left". This case
         // therefore fails while writing, whereas a folder at the path already fails on opening.
         fs::create_symlink("/dev/full", file);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves a folder at the file's path, and create_symlink would throw on a name
    // already taken. For the link, remove_all deletes the link and not its target.
    fs::remove_all(dir_);
    Log::ClearRecent();
    AnalyticsSdk::ClearRecorded();
    c.prepare(File());
    AnalyticsSdk::Open(dir_);
    for (int level = 1; level <= 3; ++level) AnalyticsSdk::LogEvent("level_start", {{"level", level}});
    EXPECT_FALSE(AnalyticsSdk::IsOpen());
    // Three events against a broken file give one error, not three, so a full disk cannot flood
    // the log.
    EXPECT_EQ(ErrorLines(), 1u);
    EXPECT_EQ(AnalyticsSdk::Recorded().size(), 3u);
    AnalyticsSdk::Close();
  }
}

// Lives outside the test because the echo lambda captures nothing and can only reach names with
// static storage.
std::vector<std::string> echoed;

TEST_F(AnalyticsSdkTest, TheEchoGetsTheFilesLinesAndWorksWithoutAFile) {
  echoed.clear();
  AnalyticsSdk::SetEcho([](std::string_view line) { echoed.emplace_back(line); });
  AnalyticsSdk::LogEvent("before_open");
  AnalyticsSdk::Open(dir_);
  AnalyticsSdk::LogEvent("level_start", {{"level", 5}, {"name", "a \"b\""}});
  AnalyticsSdk::Close();
  const std::vector<std::string> file = Lines(File());
  ASSERT_EQ(echoed.size(), 2u);
  EXPECT_EQ(echoed[0], R"({"time": 0, "event": "before_open"})");
  // Two lines were echoed but one was written, as the first event came before Open. The written
  // line must equal its echo, escaped quotes included.
  EXPECT_EQ(file, std::vector<std::string>{echoed[1]});
}

}  // namespace
}  // namespace tt
