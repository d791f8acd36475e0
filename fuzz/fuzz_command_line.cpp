// The page's query string and the command line: any list of arguments (one
// a line) is parsed or refused with a short reason, and of a link only play
// options ever reach the game.
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> query;
  size_t from = 0;
  for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1) query.push_back(text.substr(from, at - from));
  query.push_back(text.substr(from));

  std::vector<std::string> refused;
  const std::vector<std::string> kept = tt::PageArguments(query, false, refused);
  std::vector<const char*> args{"timbertoss"};
  for (const std::string& a : kept) args.push_back(a.c_str());
  const tt::ParseOutcome parsed = tt::ParseCommandLine(static_cast<int>(args.size()), args.data());
  if (parsed.options) {
    const tt::Options& o = *parsed.options;
    if (!o.screenshot.empty() || !o.autoplayRecord.empty() || !o.script.empty() || !o.assetsDir.empty() || o.date ||
        o.dev || o.dataDir != tt::DefaultDataDir())
      tt::fuzz::Fail("a link set more than play options");
  } else if (parsed.error.size() > 1000) {
    tt::fuzz::Fail("an error quotes " + std::to_string(parsed.error.size()) + " bytes back");
  }
  for (const std::string& line : refused)
    if (line.size() > 1000) tt::fuzz::Fail("a refusal quotes " + std::to_string(line.size()) + " bytes back");

  // The same arguments as a command line: parsed or refused, briefly.
  std::vector<const char*> all{"timbertoss"};
  for (const std::string& a : query) all.push_back(a.c_str());
  const tt::ParseOutcome direct = tt::ParseCommandLine(static_cast<int>(all.size()), all.data());
  if (!direct.options && direct.error.size() > 1000)
    tt::fuzz::Fail("an error quotes " + std::to_string(direct.error.size()) + " bytes back");
  return 0;
}
