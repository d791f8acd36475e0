#pragma once
// The process-wide audio service: the one device sound goes out through, and
// the game's clips by id. Sounds are loaded once at start, before any data
// that names them; they live until Reset (tests) or the end of the process,
// so data may hold plain AudioClip pointers the way it holds assets.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/audio_device.h"
#include "engine/audio/null_audio_device.h"

namespace tt {

struct AudioClip;

class Audio {
 public:
  // A replaced device takes every loaded clip with it (they are rendered
  // again for the new one); voices made on the old one are void, and each
  // source makes itself a new voice on its next use.
  static void SetDevice(std::unique_ptr<AudioDevice> device);
  // A silent NullAudioDevice until one is set.
  static AudioDevice& Device();
  // The null device when it is the one in use (tests read its plays).
  static NullAudioDevice* Recorder();
  // Bumped by SetDevice and Reset; a voice is only good for the generation
  // it was made in.
  static uint32_t DeviceGeneration();

  // Reads every *.json of the folder (by name order) with ParseSoundFile
  // and hands each sound to the device. Rendering waits: a silent device
  // gets lengths only; a real one gets one sound rendered per frame after
  // start-up (Update), or at once when it is played before its turn (Ready). A sound loaded again
  // under the same id keeps its AudioClip, so pointers held by data stay
  // good. Throws LoadError: a bad file, or one id in two files.
  static void LoadSounds(const std::filesystem::path& soundsDir);
  // Null for an id no sound file defined.
  static AudioClip* Clip(std::string_view id);
  // The clip's samples on the device, rendered now if they are not yet.
  static ClipId Ready(AudioClip& clip);
  // The player's effects volume, 0..1: every source plays at its own volume
  // times this (1 until set; Reset puts it back).
  static void SetVolume(float volume);
  static float Volume();

  // Sounds still waiting to be rendered for the device.
  static size_t PendingSounds();

  // Once a frame with real time, so a paused game still ends its sounds;
  // renders the next waiting sound.
  static void Update(float unscaledDt);

  // Back to a fresh null device with no clips (tests). Only once no scene
  // holds clips any more.
  static void Reset();
};

}  // namespace tt
