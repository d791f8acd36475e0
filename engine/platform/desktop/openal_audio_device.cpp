#include "engine/platform/desktop/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace tt {
namespace {

// OpenAL rejects a pitch of zero or below and leaves the old one in place.
constexpr float kMinPitch = 0.01f;

std::string AlcErrorText(ALCdevice* device) {
    const ALCenum code = alcGetError(device);
    const ALCchar* text = alcGetString(device, code);
    return text ? text : "unknown error";
}

}  // namespace

std::unique_ptr<AudioDevice> OpenAlAudioDevice::Open(std::string& whyNot) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        // The error code here is not meaningful across implementations; the
        // name of what was tried is.
        const ALCchar* name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
        whyNot = std::string("no audio output device could be opened (tried \"") +
                 (name ? name : "default") + "\")";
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
    alDistanceModel(AL_NONE);
    return std::unique_ptr<AudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    for (ALuint source : sources_)
        if (source) alSourceStop(source);
    for (ALuint source : sources_)
        if (source) alDeleteSources(1, &source);
    for (ALuint buffer : buffers_)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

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
    buffers_.push_back(buffer);
    return static_cast<ClipId>(buffers_.size() - 1);
}

VoiceId OpenAlAudioDevice::CreateVoice() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return kNoAudioId;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    sources_.push_back(source);
    return static_cast<VoiceId>(sources_.size() - 1);
}

void OpenAlAudioDevice::DestroyVoice(VoiceId voice) {
    ALuint source = Source(voice);
    if (!source) return;
    alSourceStop(source);
    alDeleteSources(1, &source);
    sources_[voice] = 0;
}

void OpenAlAudioDevice::Play(VoiceId voice, ClipId clip, float volume, float pitch, bool loop) {
    const ALuint source = Source(voice);
    if (!source || clip < 0 || clip >= static_cast<ClipId>(buffers_.size())) return;
    alSourceStop(source);  // a buffer cannot be swapped under a playing source
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[clip]));
    alSourcef(source, AL_GAIN, std::max(volume, 0.0f));
    alSourcef(source, AL_PITCH, std::max(pitch, kMinPitch));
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
    if (const ALuint source = Source(voice)) alSourcef(source, AL_PITCH, std::max(pitch, kMinPitch));
}

void OpenAlAudioDevice::SetLoop(VoiceId voice, bool loop) {
    if (const ALuint source = Source(voice)) alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlAudioDevice::IsPlaying(VoiceId voice) const {
    const ALuint source = Source(voice);
    if (!source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// OpenAL mixes on its own thread; nothing to pump.
void OpenAlAudioDevice::Update(float) {}

unsigned OpenAlAudioDevice::Source(VoiceId voice) const {
    if (voice < 0 || voice >= static_cast<VoiceId>(sources_.size())) return 0;
    return sources_[voice];
}

}  // namespace tt
