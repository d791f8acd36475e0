// Automation scripts: any bytes parse to commands or to one "line N: ..." error.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tt::ScriptParse parsed = tt::ParseScript(text);
  if (parsed.error) {
    if (!parsed.commands.empty()) tt::fuzz::Fail("commands kept beside an error");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (parsed.error->rfind("line ", 0) != 0) tt::fuzz::Fail("an error without its line: " + *parsed.error);
    return 0;
  }
  int line = 0;
  for (const tt::ScriptCommand& c : parsed.commands) {
    // Starting from 0, line numbers must begin at 1 or more and strictly rise: 1 then 4 passes, 3
    // then 3 fails.
    if (c.line <= line) tt::fuzz::Fail("command lines out of order");
    if (c.name.empty()) tt::fuzz::Fail("a command without a name");
    line = c.line;
  }
  return 0;
}
