/*
 * Turns the parsed JSON of a sound file into SoundDefs and refuses fields that are missing,
 * unknown or out of range. ParseSoundFile runs a Reader, which descends from the file to its
 * sounds, layers and notes, carrying a JSON pointer so an error can say where it arose. The first
 * problem throws a ParseError out of the whole descent, and sounds are handed over once the entire
 * file has passed. The same Range serves both the check and the wording of its error.
 */
#include "engine/audio/sound_def.h"

#include <array>
#include <initializer_list>
#include <optional>

#include "engine/reflect/json.h"

namespace tt {
namespace {

using json = Json;
using Pointer = json::json_pointer;

// Thrown inside the reader only; ParseSoundFile turns it into its one line.
struct ParseError {
  std::string text;
};

// Both ends are allowed unless minOpen is set: an attack of 0 passes kSeconds, while a duration of
// 0 fails kDuration.
struct Range {
  double min;
  double max;
  bool minOpen = false;  // (min, max] rather than [min, max]
};

constexpr Range kFrequency{20.0f, 20000.0f};
constexpr Range kVolume{0.0f, 4.0f};
constexpr Range kSeconds{0.0f, 10.0f};
constexpr Range kDuration{0.0f, 10.0f, true};
constexpr Range kStart{0.0f, 30.0f};
constexpr Range kLevel{0.0f, 1.0f};
// These bounds are double literals because 0.01f widened to double is not 0.01, and the error text
// would print the difference. The float literals around them are whole numbers, which convert
// exactly.
constexpr Range kDuty{0.01, 0.99};
constexpr Range kVibratoRate{0.0f, 50.0f, true};
constexpr Range kVibratoDepth{0.0f, 12.0f, true};
constexpr Range kStep{0.0f, 5.0f, true};
constexpr int kMaxSemitones = 48;
constexpr std::size_t kMaxNotes = 64;

// Wave both searches this table and lists it in its errors, so a name added here is accepted and
// advertised together. The array size has to grow with it.
constexpr std::array<std::pair<const char*, Waveform>, 5> kWaveNames{{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"triangle", Waveform::Triangle},
    {"saw", Waveform::Saw},
    {"noise", Waveform::Noise},
}};

// Numbers and null get no kind word, as their text already shows what they are. Longer values are
// cut to 40 characters plus "...", which keeps a whole object from flooding the message.
std::string Describe(const json& value) {
  const char* kind = value.is_string()    ? "a string "
                     : value.is_boolean() ? "a boolean "
                     : value.is_object()  ? "an object "
                     : value.is_array()   ? "an array "
                                          : "";
  std::string text = value.dump();
  constexpr std::size_t kShown = 40;
  if (text.size() > kShown) text = text.substr(0, kShown) + "...";
  return kind + text;
}

// kDuration gives "a number above 0.0 up to 10.0", and kDuty gives "a number from 0.01 to 0.99".
std::string FormatRange(Range r) {
  auto num = [](double v) { return json(v).dump(); };
  return std::string("a number ") + (r.minOpen ? "above " : "from ") + num(r.min) + (r.minOpen ? " up to " : " to ") +
         num(r.max);
}

class Reader {
 public:
  // Only a reference to the name is kept, so the string must outlive the Reader.
  explicit Reader(const std::string& fileName) : fileName_(fileName) {}

  // ToLoadError in audio.cpp splits this text at ": expected " and ", found " and turns "(root)"
  // back into an empty pointer, so the wording here and there must change together.
  [[noreturn]] void Fail(const Pointer& at, const std::string& expected, const std::string& found) const {
    throw ParseError{fileName_ + ": " + (at.empty() ? std::string("(root)") : at.to_string()) + ": expected " +
                     expected + ", found " + found};
  }

  void ExpectObject(const json& value, const Pointer& at) const {
    if (!value.is_object()) Fail(at, "an object", Describe(value));
  }

  // Unknown fields are errors: a typo must not silently fall back to a
  // default and leave the designer wondering why nothing changed.
  void CheckFields(const json& obj, const Pointer& at, std::initializer_list<const char*> known) const {
    for (const auto& [key, value] : obj.items()) {
      bool ok = false;
      for (const char* name : known) ok = ok || key == name;
      if (ok) continue;
      std::string list;
      for (const char* name : known) list += (list.empty() ? "" : ", ") + std::string(name);
      Fail(at / key, "one of the fields " + list, "unknown field \"" + key + "\"");
    }
  }

  // The error points at the path where the missing key would be. The returned reference lies
  // inside obj and is good only as long as obj is.
  const json& Required(const json& obj, const Pointer& at, const char* key, const std::string& what) const {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(at / key, what + " (required)", "nothing");
    return *it;
  }

  float Number(const json& value, const Pointer& at, Range r) const {
    if (!value.is_number()) Fail(at, FormatRange(r), Describe(value));
    double v = value.get<double>();
    // The comparisons are negated so that a NaN, which fails every comparison, counts as out of
    // range. Checking in double first also keeps a huge value from reaching the cast to float.
    bool below = r.minOpen ? !(v > r.min) : !(v >= r.min);
    if (below || !(v <= r.max)) Fail(at, FormatRange(r), value.dump());
    return static_cast<float>(v);
  }

  // Only an absent key gives nullopt and leaves the default to the caller; an explicit null is
  // present, so Number refuses it.
  std::optional<float> OptionalNumber(const json& obj, const Pointer& at, const char* key, Range r) const {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    return Number(*it, at / key, r);
  }

  float RequiredNumber(const json& obj, const Pointer& at, const char* key, Range r) const {
    return Number(Required(obj, at, key, FormatRange(r)), at / key, r);
  }

  Waveform Wave(const json& value, const Pointer& at) const {
    std::string names;
    for (const auto& [name, wave] : kWaveNames) names += (names.empty() ? "" : ", ") + std::string(name);
    const std::string expected = "one of " + names;
    if (!value.is_string()) Fail(at, expected, Describe(value));
    for (const auto& [name, wave] : kWaveNames)
      if (value.get<std::string>() == name) return wave;
    // Fail does not return, so no fallback waveform is needed.
    Fail(at, expected, value.dump());
  }

  // Each absent field keeps the value Envelope itself starts with, so {"attack": 0.1} changes the
  // attack alone.
  Envelope ReadEnvelope(const json& obj, const Pointer& at) const {
    ExpectObject(obj, at);
    CheckFields(obj, at, {"attack", "decay", "sustain", "release"});
    Envelope env;
    env.attack = OptionalNumber(obj, at, "attack", kSeconds).value_or(env.attack);
    env.decay = OptionalNumber(obj, at, "decay", kSeconds).value_or(env.decay);
    env.sustain = OptionalNumber(obj, at, "sustain", kLevel).value_or(env.sustain);
    env.release = OptionalNumber(obj, at, "release", kSeconds).value_or(env.release);
    return env;
  }

  // Both fields are required and must be above zero; a layer without vibrato leaves the object
  // out.
  Vibrato ReadVibrato(const json& obj, const Pointer& at) const {
    ExpectObject(obj, at);
    CheckFields(obj, at, {"rate", "depth"});
    return Vibrato{RequiredNumber(obj, at, "rate", kVibratoRate), RequiredNumber(obj, at, "depth", kVibratoDepth)};
  }

  SoundLayer ReadLayer(const json& obj, const Pointer& at) const {
    ExpectObject(obj, at);
    CheckFields(obj, at,
                {"wave", "freq", "freqEnd", "start", "duration", "envelope", "volume", "vibrato", "lowpass",
                 "lowpassEnd", "duty"});
    SoundLayer layer;
    layer.wave = Wave(Required(obj, at, "wave", "a waveform name"), at / "wave");

    // CheckFields lets the pitch fields through for every waveform, so noise has to refuse them
    // here, with a reason rather than as unknown fields.
    if (layer.wave == Waveform::Noise) {
      // Noise has no pitch; its colour comes from the low-pass.
      for (const char* key : {"freq", "freqEnd", "vibrato"})
        if (obj.contains(key)) Fail(at / key, "no pitch on a noise layer (use lowpass)", obj[key].dump());
    } else {
      layer.startFrequency = RequiredNumber(obj, at, "freq", kFrequency);
      // A freq of 440 without freqEnd ends at 440 too, so the pitch does not sweep.
      layer.endFrequency = OptionalNumber(obj, at, "freqEnd", kFrequency).value_or(layer.startFrequency);
    }

    layer.startTime = OptionalNumber(obj, at, "start", kStart).value_or(0.0f);
    layer.duration = RequiredNumber(obj, at, "duration", kDuration);
    if (auto it = obj.find("envelope"); it != obj.end()) layer.envelope = ReadEnvelope(*it, at / "envelope");
    layer.volume = OptionalNumber(obj, at, "volume", kVolume).value_or(1.0f);
    if (auto it = obj.find("vibrato"); it != obj.end()) layer.vibrato = ReadVibrato(*it, at / "vibrato");

    if (auto cutoff = OptionalNumber(obj, at, "lowpass", kFrequency)) {
      layer.lowPassStart = *cutoff;
      // The end falls back to the start: lowpass 800 alone stays at 800.
      layer.lowPassEnd = OptionalNumber(obj, at, "lowpassEnd", kFrequency).value_or(*cutoff);
    } else if (obj.contains("lowpassEnd")) {
      Fail(at / "lowpass", "a start cutoff for lowpassEnd to sweep from", "nothing");
    }

    if (auto duty = OptionalNumber(obj, at, "duty", kDuty)) {
      // The range is checked before the waveform, so a duty of 2 on a sine layer is reported as
      // out of range.
      if (layer.wave != Waveform::Square) Fail(at / "duty", "duty on square layers only", obj["duty"].dump());
      layer.duty = *duty;
    }
    return layer;
  }

  Arpeggio ReadNotes(const json& obj, const Pointer& at) const {
    ExpectObject(obj, at);
    CheckFields(obj, at, {"semitones", "step"});
    Arpeggio notes;
    const Pointer listAt = at / "semitones";
    const std::string listWhat = "a non-empty array of whole semitone offsets";
    const json& list = Required(obj, at, "semitones", listWhat);
    if (!list.is_array() || list.empty() || list.size() > kMaxNotes)
      Fail(listAt, listWhat + " (at most " + std::to_string(kMaxNotes) + ")", Describe(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& n = list[i];
      const std::string what =
          "a whole number from -" + std::to_string(kMaxSemitones) + " to " + std::to_string(kMaxSemitones);
      // The test is on the JSON type, so 3.0 is refused although its value is whole.
      if (!n.is_number_integer()) Fail(listAt / i, what, Describe(n));
      int v = n.get<int>();
      if (v < -kMaxSemitones || v > kMaxSemitones) Fail(listAt / i, what, n.dump());
      notes.semitones.push_back(v);
    }
    notes.stepTime = RequiredNumber(obj, at, "step", kStep);
    return notes;
  }

  // Only layers is required; volume falls back to 1, and loop and notes keep SoundDef's own
  // defaults.
  SoundDef ReadSound(const json& obj, const Pointer& at) const {
    ExpectObject(obj, at);
    CheckFields(obj, at, {"volume", "loop", "layers", "notes"});
    SoundDef def;
    def.volume = OptionalNumber(obj, at, "volume", kVolume).value_or(1.0f);
    if (auto it = obj.find("loop"); it != obj.end()) {
      if (!it->is_boolean()) Fail(at / "loop", "true or false", Describe(*it));
      def.loop = it->get<bool>();
    }
    const std::string layersWhat = "a non-empty array of layers";
    const json& layers = Required(obj, at, "layers", layersWhat);
    if (!layers.is_array() || layers.empty()) Fail(at / "layers", layersWhat, Describe(layers));
    // The index becomes part of the pointer, so a fault in the first layer of "hit" reads
    // /sounds/hit/layers/0 and then the field.
    for (std::size_t i = 0; i < layers.size(); ++i) def.layers.push_back(ReadLayer(layers[i], at / "layers" / i));
    if (auto it = obj.find("notes"); it != obj.end()) def.notes = ReadNotes(*it, at / "notes");
    return def;
  }

  void ReadFile(const json& file, std::vector<std::pair<std::string, SoundDef>>& out) const {
    const Pointer root;
    ExpectObject(file, root);
    CheckFields(file, root, {"sounds"});
    const json& sounds = Required(file, root, "sounds", "an object of sounds by id");
    ExpectObject(sounds, root / "sounds");
    for (const auto& [id, sound] : sounds.items()) {
      // Checked before the sound is read, so an empty id is reported ahead of errors inside that
      // sound.
      if (id.empty()) Fail(root / "sounds" / id, "a non-empty sound id", "\"\"");
      out.emplace_back(id, ReadSound(sound, root / "sounds" / id));
    }
  }

 private:
  const std::string& fileName_;
};

}  // namespace

// Appends to out and leaves its earlier entries alone, which LoadSounds relies on when it gathers
// many files in one vector and picks out the new entries by the old size. On failure out is
// unchanged and error holds the line; on success error is not touched.
bool ParseSoundFile(const Json& file, const std::string& fileName,
                    std::vector<std::pair<std::string, SoundDef>>& out, std::string& error) {
  std::vector<std::pair<std::string, SoundDef>> parsed;
  try {
    Reader(fileName).ReadFile(file, parsed);
  } catch (const ParseError& e) {
    error = e.text;
    return false;
  }
  for (auto& entry : parsed) out.push_back(std::move(entry));
  return true;
}

}  // namespace tt
