// Sound files: a file under sounds/ either loads or is refused with a
// LoadError. Anything else escaping (a JSON type error, an out-of-memory, a
// signal) is a crash here. What loads is also rendered, as a sound card's
// start-up would, within a budget of audio per input: the synthesiser must
// take every value the reader lets through (the sanitizers catch a
// non-finite sample cast to 16 bits).
//
// The input is the only sound file of a private folder, and the clips are
// forgotten before each input.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_def.h"
#include "engine/audio/synth.h"
#include "engine/log/log.h"
#include "engine/reflect/json.h"
#include "engine/reflect/load_context.h"
#include "fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

fs::path Folder() { return tt::fuzz::ScratchDir() / "sounds"; }

// Seconds of audio rendered per input at most: a file may describe minutes,
// and rendering is where the time would go.
constexpr float kRenderBudgetSeconds = 1.0f;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tt::Log::SetEcho(false);
  fs::create_directories(Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tt::Audio::Reset();
  tt::fuzz::WriteBytes(Folder() / "input.json", data, size);
  try {
    tt::Audio::LoadSounds(Folder());
  } catch (const tt::LoadError&) {
    return 0;
  }
  // The loader took it, so the same reading gives the definitions to render.
  const tt::Json file = tt::Json::parse(data, data + size);
  std::vector<std::pair<std::string, tt::SoundDef>> sounds;
  std::string error;
  if (!tt::ParseSoundFile(file, "sounds/input.json", sounds, error))
    tt::fuzz::Fail("the loader took a file the reader refuses: " + error);
  float budget = kRenderBudgetSeconds;
  for (const auto& [id, def] : sounds) {
    if (tt::Audio::Clip(id) == nullptr) tt::fuzz::Fail("loaded without its clip: " + id);
    const float seconds = tt::SoundLength(def);
    if (!(seconds <= budget)) continue;
    budget -= seconds;
    tt::Synthesize(def);
  }
  return 0;
}
