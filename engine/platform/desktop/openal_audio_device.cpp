/*
 * Plays 16-bit mono clips through OpenAL on the default output device. Open acquires the device
 * and context and hands both to the object, whose destructor releases them. Clips become OpenAL
 * buffers and voices become sources, kept in buffers_ and sources_ and known to callers by id;
 * Play attaches a clip to a voice and starts it. Calls with an id that is not found do nothing.
 */
#include "engine/platform/desktop/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace tt {
namespace {

// Reading the error also clears it, so this must run right after the failed call and before the
// device is closed.
std::string AlcErrorText(ALCdevice* device) {
  const ALCenum code = alcGetError(device);
  const ALCchar* text = alcGetString(device, code);
  return text ? text : "unknown error";
}

}  // namespace

// Returns null with the reason in whyNot on failure, after releasing whatever was already
// acquired, context before device. On success whyNot is left untouched.
std::unique_ptr<AudioDevice> OpenAlAudioDevice::Open(std::string& whyNot) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    // The error code here is not meaningful across implementations; the
    // name of what was tried is.
    const ALCchar* name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    whyNot = std::string("no audio output device could be opened (tried \"") + (name ? name : "default") + "\")";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    whyNot = "the audio device opened but refused a context (" + AlcErrorText(device) + ")";
    alcCloseDevice(device);
    return nullptr;
  }
  if (!alcMakeContextCurrent(context)) {
    whyNot = "the audio context could not be made current (" + AlcErrorText(device) + ")";
    alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // Turns off distance attenuation, so loudness does not depend on positions.
  alDistanceModel(AL_NONE);
  return std::unique_ptr<AudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  deviceName_ = name ? name : "";
}

// The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources go
// first. The context is then released and destroyed before its device is closed.
OpenAlAudioDevice::~OpenAlAudioDevice() {
  sources_.ForEach([](ALuint source) { alSourceStop(source); });
  sources_.ForEach([](ALuint source) { alDeleteSources(1, &source); });
  buffers_.ForEach([](ALuint buffer) { alDeleteBuffers(1, &buffer); });
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// The first alGetError discards any stale error, so the checks below judge only this call. OpenAL
// copies the samples, so the clip's data need not outlive the call. If the upload fails, the new
// buffer is deleted and kNoAudioId returned.
ClipId OpenAlAudioDevice::CreateClip(const ClipData& clip) {
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return kNoAudioId;
  alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
               static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return kNoAudioId;
  }
  return buffers_.Add(buffer);
}

VoiceId OpenAlAudioDevice::CreateVoice() {
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return kNoAudioId;
  // Position zero relative to the listener keeps the voice at the listener, wherever that is.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  return sources_.Add(source);
}

void OpenAlAudioDevice::DestroyVoice(VoiceId voice) {
  ALuint source = Source(voice);
  if (!source) return;
  alSourceStop(source);
  alDeleteSources(1, &source);
  sources_.Remove(voice);
}

// Restarts the voice from the beginning if it is already playing. An unknown voice or clip leaves
// things as they were, including any sound in progress.
void OpenAlAudioDevice::Play(VoiceId voice, ClipId clip, float volume, float pitch, bool loop) {
  const ALuint source = Source(voice);
  const ALuint* buffer = buffers_.Find(clip);
  if (!source || !buffer) return;
  alSourceStop(source);  // a buffer cannot be swapped under a playing source
  alSourcei(source, AL_BUFFER, static_cast<ALint>(*buffer));
  // OpenAL rejects a negative gain or a pitch that is not positive and would keep the old value,
  // hence the lower limits here and in the setters.
  alSourcef(source, AL_GAIN, std::max(volume, 0.0f));
  alSourcef(source, AL_PITCH, std::max(pitch, kMinVoicePitch));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(source);
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
  if (const ALuint source = Source(voice)) alSourceStop(source);
}

void OpenAlAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (const ALuint source = Source(voice)) alSourcef(source, AL_GAIN, std::max(volume, 0.0f));
}

void OpenAlAudioDevice::SetPitch(VoiceId voice, float pitch) {
  if (const ALuint source = Source(voice)) alSourcef(source, AL_PITCH, std::max(pitch, kMinVoicePitch));
}

void OpenAlAudioDevice::SetLoop(VoiceId voice, bool loop) {
  if (const ALuint source = Source(voice)) alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// True only while sound is running: a voice never started, one that has finished and an unknown id
// all give false.
bool OpenAlAudioDevice::IsPlaying(VoiceId voice) const {
  const ALuint source = Source(voice);
  if (!source) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// OpenAL mixes on its own thread; nothing to pump.
void OpenAlAudioDevice::Update(float) {}

// Maps an id to its OpenAL source, with 0 meaning not found; callers test for that before using
// it.
unsigned OpenAlAudioDevice::Source(VoiceId voice) const {
  const ALuint* source = sources_.Find(voice);
  return source ? *source : 0;
}

}  // namespace tt
