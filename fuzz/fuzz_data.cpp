// Data asset files: any file under data/ either loads or is refused with a
// LoadError. Anything else escaping (a JSON type error, an out-of-memory, a
// signal) is a crash here.
//
// The input is the only data file of a copy of the asset folder (so it may
// name real prefabs and sound clips, but only its own assets), and the store
// is emptied before each input.
#include <cstdint>
#include <filesystem>

#include "app/register_types.h"
#include "engine/asset/asset_db.h"
#include "engine/audio/audio.h"
#include "engine/log/log.h"
#include "engine/reflect/load_context.h"
#include "fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {
fs::path Root() { return tt::fuzz::ScratchDir() / "assets"; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tt::Log::SetEcho(false);
  fs::copy(TT_SOURCE_ASSETS, Root(), fs::copy_options::recursive);
  fs::remove_all(Root() / "data");
  fs::create_directories(Root() / "data");
  tt::RegisterTypes();
  tt::AssetDb::SetRoot(Root());
  tt::Audio::LoadSounds(Root() / "sounds");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tt::AssetDb::Clear();
  tt::fuzz::WriteBytes(Root() / "data/input.json", data, size);
  try {
    tt::AssetDb::LoadDataAssets();
  } catch (const tt::LoadError&) {
  }
  return 0;
}
