#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_def.h"
#include "engine/audio/synth.h"
#include "engine/base/outside_input.h"
#include "engine/reflect/json.h"
#include "engine/reflect/load_context.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

// The definition stays beside its clip so a new device can be given the
// same sound without reading the files again; the JSON it came from lets a
// reload of an unchanged sound skip rendering it again.
struct LoadedSound {
  std::unique_ptr<AudioClip> clip;
  SoundDef def;
  Json source;
  uint32_t generation = 0;  // of the device that holds the clip
  bool pending = false;     // handed over, its samples not rendered yet
};

struct State {
  std::unique_ptr<AudioDevice> device;
  uint32_t generation = 1;
  std::map<std::string, LoadedSound, std::less<>> sounds;
  size_t pending = 0;  // sounds whose pending flag is set
  float volume = 1.0f;
};

State& state() {
  static State s;
  return s;
}

void Render(LoadedSound& sound) {
  ClipData data;
  data.name = sound.clip->id;
  data.samples = Synthesize(sound.def, data.sampleRate);
  sound.clip->length = data.Length();
  sound.clip->deviceClip = Audio::Device().CreateClip(data);
  if (sound.pending) --state().pending;
  sound.pending = false;
}

// Synthesis is the slow part of start-up (tens of milliseconds for every
// sound), so a real device gets the samples later and a silent one never.
void Upload(LoadedSound& sound) {
  sound.generation = Audio::DeviceGeneration();
  sound.clip->deviceClip = kNoAudioId;
  if (Audio::Device().WantsSamples()) {
    sound.clip->length = SoundLength(sound.def);
    if (!sound.pending) ++state().pending;
    sound.pending = true;
    return;
  }
  ClipData data;
  data.name = sound.clip->id;
  data.seconds = SoundLength(sound.def);
  sound.clip->length = data.seconds;
  sound.clip->deviceClip = Audio::Device().CreateClip(data);
  if (sound.pending) --state().pending;
  sound.pending = false;
}

// ParseSoundFile reports "file: pointer: expected X, found Y" on one line;
// split back into its parts so the start-up message reads like every other
// load error.
LoadError ToLoadError(const std::string& file, const std::string& line) {
  std::string rest = line;
  if (rest.rfind(file + ": ", 0) == 0) rest = rest.substr(file.size() + 2);
  const size_t expected = rest.find(": expected ");
  const size_t found = expected == std::string::npos ? std::string::npos : rest.find(", found ", expected);
  if (found == std::string::npos) return LoadError(file, "", "a sound file", rest);
  std::string pointer = rest.substr(0, expected);
  if (pointer == "(root)") pointer.clear();
  return LoadError(file, pointer, rest.substr(expected + 11, found - expected - 11), rest.substr(found + 8));
}

Json ReadJson(const fs::path& path, const std::string& name) {
  const InputFile in = ReadInputFile(path);
  if (in.status == InputFile::Status::Missing)
    throw LoadError(name, "", "a readable file", "nothing at " + path.string());
  if (in.status != InputFile::Status::Read) throw LoadError(name, "", "a readable file", in.why);
  if (auto where = FindTooDeepJson(in.text))
    throw LoadError(name, "", "JSON nested at most " + std::to_string(kMaxJsonDepth) + " levels deep",
                    "deeper nesting at " + *where);
  try {
    return Json::parse(in.text);
  } catch (const Json::parse_error& e) {
    throw LoadError(name, "", "valid JSON", std::string("a syntax error: ") + e.what());
  } catch (const Json::out_of_range& e) {
    // The parser's own refusal of a number no double holds, such as 1e400.
    throw LoadError(name, "", "numbers in double range", e.what());
  }
}

}  // namespace

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  State& s = state();
  s.device = std::move(device);
  ++s.generation;
  for (auto& [id, sound] : s.sounds) Upload(sound);
}

AudioDevice& Audio::Device() {
  State& s = state();
  if (!s.device) s.device = std::make_unique<NullAudioDevice>();
  return *s.device;
}

NullAudioDevice* Audio::Recorder() { return dynamic_cast<NullAudioDevice*>(&Device()); }

uint32_t Audio::DeviceGeneration() { return state().generation; }

void Audio::LoadSounds(const fs::path& soundsDir) {
  std::error_code ec;
  if (!fs::is_directory(soundsDir, ec))
    throw LoadError(soundsDir.string(), "", "a folder of sound files", "no such folder");
  fs::path folder = soundsDir;
  if (folder.filename().empty()) folder = folder.parent_path();

  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(soundsDir))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  // Every file is read before any clip changes: a bad one stops the start
  // with the sounds as they were.
  std::vector<std::pair<std::string, SoundDef>> parsed;
  std::vector<Json> sources;  // beside parsed, one each
  std::map<std::string, std::string, std::less<>> fileOf;
  for (const fs::path& path : files) {
    const std::string name = (folder.filename() / path.filename()).generic_string();
    const Json file = ReadJson(path, name);
    const size_t before = parsed.size();
    std::string error;
    if (!ParseSoundFile(file, name, parsed, error)) throw ToLoadError(name, error);
    for (size_t i = before; i < parsed.size(); ++i) {
      const std::string& id = parsed[i].first;
      sources.push_back(file.at("sounds").at(id));
      auto [at, added] = fileOf.emplace(id, name);
      if (!added)
        throw LoadError(name, "/sounds/" + id, "a sound id that no other sound file uses",
                        "\"" + id + "\", defined in " + at->second + " too");
    }
  }

  State& s = state();
  for (size_t i = 0; i < parsed.size(); ++i) {
    auto& [id, def] = parsed[i];
    LoadedSound& sound = s.sounds[id];
    if (!sound.clip) {
      sound.clip = std::make_unique<AudioClip>();
      sound.clip->id = id;
    } else if (sound.generation == s.generation && sound.source == sources[i]) {
      continue;  // the device already holds this very sound
    }
    sound.def = std::move(def);
    sound.source = std::move(sources[i]);
    Upload(sound);
  }
}

AudioClip* Audio::Clip(std::string_view id) {
  State& s = state();
  auto it = s.sounds.find(id);
  return it == s.sounds.end() ? nullptr : it->second.clip.get();
}

ClipId Audio::Ready(AudioClip& clip) {
  if (clip.deviceClip != kNoAudioId) return clip.deviceClip;
  State& s = state();
  auto it = s.sounds.find(clip.id);
  if (it != s.sounds.end() && it->second.pending) Render(it->second);
  return clip.deviceClip;
}

size_t Audio::PendingSounds() { return state().pending; }

void Audio::Update(float unscaledDt) {
  State& s = state();
  for (auto& [id, sound] : s.sounds) {
    if (s.pending == 0) break;
    if (sound.pending) {
      Render(sound);
      break;  // one a frame keeps every frame short
    }
  }
  Device().Update(unscaledDt);
}

void Audio::Reset() {
  State& s = state();
  s.sounds.clear();
  s.pending = 0;
  s.device = std::make_unique<NullAudioDevice>();
  s.volume = 1.0f;
  ++s.generation;
}

void Audio::SetVolume(float volume) { state().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f; }
float Audio::Volume() { return state().volume; }

}  // namespace tt
