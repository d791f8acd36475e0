// The saves reader: any prefs.json either loads or is set aside with one
// error line, and what loads is written back and read again unchanged.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "fuzz/fuzz_support.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tt::Log::SetEcho(false);
  // Ranges as the game declares them, so the clamp on read is fuzzed too.
  tt::Prefs::DeclareIntRange("MaxTrees", 1, 100);
  tt::Prefs::DeclareIntRange("LevelNumber", 1, 1000000);
  tt::Prefs::DeclareIntRange("Coins", 0, 2147483647);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = tt::fuzz::ScratchDir();
  const fs::path file = dir / "prefs.json";
  tt::fuzz::WriteBytes(file, data, size);

  // A regular file we can read is always either loaded or set aside.
  if (!tt::Prefs::Open(dir)) tt::fuzz::Fail("a readable prefs.json refused as unreadable");
  std::error_code ec;
  const bool loaded = fs::exists(file, ec);  // a broken file is moved aside
  if (loaded) {
    const std::string first = tt::Prefs::Dump();
    tt::Prefs::Close();
    tt::fuzz::WriteBytes(file, reinterpret_cast<const uint8_t*>(first.data()), first.size());
    if (!tt::Prefs::Open(dir)) tt::fuzz::Fail("a save the game wrote is unreadable");
    if (!fs::exists(file, ec)) tt::fuzz::Fail("a save the game wrote is refused on the next start");
    const std::string second = tt::Prefs::Dump();
    if (second != first) tt::fuzz::Fail("a save changes when read back:\n" + first + "\n---\n" + second);
  }
  tt::Prefs::Close();

  // Broken inputs leave their set-aside copies; start the next input from nothing.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  return 0;
}
