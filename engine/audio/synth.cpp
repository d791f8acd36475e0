#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace tt {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kHeadroom = 0.98f;  // peak of a mix that had to be scaled down
constexpr double kFadeInSeconds = 0.002;
constexpr double kFadeOutSeconds = 0.006;
constexpr double kLoopSeamSeconds = 0.05;

// xorshift32: tiny, fast and identical everywhere, unlike std's distributions.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x1234567u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.0f / 16777215.0f) - 1.0f;
  }

 private:
  uint32_t state_;
};

// Two cascaded one-pole low-passes (12 dB per octave).
class LowPass {
 public:
  float Process(float in, double cutoff, int sampleRate, bool keepLoudness) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
    y1_ += a * (in - y1_);
    y2_ += a * (y1_ - y2_);
    if (!keepLoudness) return static_cast<float>(y2_);
    // The cascade's impulse response is a^2 (n+1) p^n with p = 1 - a, so
    // white noise comes out with its variance multiplied by
    // a^4 (1 + p^2) / (1 - p^2)^3; undo that so the cutoff sets colour only.
    const double p2 = (1.0 - a) * (1.0 - a);
    const double gain = a * a * a * a * (1.0 + p2) / ((1.0 - p2) * (1.0 - p2) * (1.0 - p2));
    return static_cast<float>(y2_ / std::sqrt(gain));
  }

 private:
  double y1_ = 0.0;
  double y2_ = 0.0;
};

// Smooths the step of a naive square or saw over one sample either side, so
// high notes do not fold back as harsh aliases.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Oscillate(Waveform wave, double phase, double dt, double duty) {
  switch (wave) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Triangle: {
      // Shifted a quarter so it starts at zero, rising, like the sine.
      double p = phase + 0.25;
      p -= std::floor(p);
      return 1.0 - 4.0 * std::abs(p - 0.5);
    }
    case Waveform::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Waveform::Square: {
      double fall = phase + 1.0 - duty;
      fall -= std::floor(fall);
      double v = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(fall, dt);
      return v - (2.0 * duty - 1.0);  // a narrow pulse would otherwise sit off centre
    }
    case Waveform::Noise: break;
  }
  return 0.0;
}

// Attack, decay and release shrink together when they do not fit the layer,
// so a short blip keeps the shape the designer drew. Decay and release are
// quadratic: closer to a struck or plucked body than straight lines.
double EnvelopeAt(const Envelope& e, double t, double duration) {
  double attack = e.attack, decay = e.decay, release = e.release;
  const double total = attack + decay + release;
  if (total > duration) {
    const double k = duration / total;
    attack *= k;
    decay *= k;
    release *= k;
  }
  const double sustain = e.sustain;
  if (t < attack) return t / attack;
  if (t < attack + decay) {
    const double x = 1.0 - (t - attack) / decay;
    return sustain + (1.0 - sustain) * x * x;
  }
  const double releaseStart = duration - release;
  if (t < releaseStart) return sustain;
  if (t >= duration) return 0.0;
  const double x = 1.0 - (t - releaseStart) / release;
  return sustain * x * x;
}

struct Pass {
  double offset;     // seconds into the sound
  double transpose;  // frequency factor
  uint32_t seed;
};

void RenderLayer(const SoundLayer& layer, const Pass& pass, double extraSeconds, int sampleRate,
                 std::vector<float>& mix) {
  const double duration = layer.duration + extraSeconds;
  const long first = std::lround((pass.offset + layer.startTime) * sampleRate);
  const long count = std::min<long>(std::lround(duration * sampleRate), static_cast<long>(mix.size()) - first);
  const bool noise = layer.wave == Waveform::Noise;
  if (!noise && !(layer.startFrequency > 0.0f)) return;
  // Definitions built in code skip the parser; an unset end means no sweep.
  auto sweepTo = [](float from, float to) { return to > 0.0f ? std::log(to / from) : 0.0; };
  const double sweep = noise ? 0.0 : sweepTo(layer.startFrequency, layer.endFrequency);
  const bool filtered = layer.lowPassStart > 0.0f;
  const double cutoffSweep = filtered ? sweepTo(layer.lowPassStart, layer.lowPassEnd) : 0.0;
  const double nyquist = 0.5 * sampleRate;

  NoiseSource random(pass.seed);
  LowPass filter;
  double phase = 0.0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double x = t / duration;
    double v;
    if (noise) {
      v = random.Next();
    } else {
      double f = layer.startFrequency * std::exp(sweep * x) * pass.transpose;
      if (layer.vibrato.depth > 0.0f)
        f *= std::exp2(layer.vibrato.depth * std::sin(kTwoPi * layer.vibrato.rate * t) / 12.0);
      const double dt = std::min(f, nyquist * 0.98) / sampleRate;
      v = Oscillate(layer.wave, phase, dt, layer.duty);
      phase += dt;
      phase -= std::floor(phase);
    }
    if (filtered) {
      const double cutoff = std::min(layer.lowPassStart * std::exp(cutoffSweep * x), nyquist);
      v = filter.Process(static_cast<float>(v), cutoff, sampleRate, noise);
    }
    mix[first + i] += static_cast<float>(v * EnvelopeAt(layer.envelope, t, duration) * layer.volume);
  }
}

std::vector<Pass> Passes(const SoundDef& def) {
  if (def.notes.semitones.empty()) return {Pass{0.0, 1.0, 1u}};
  std::vector<Pass> passes;
  for (std::size_t k = 0; k < def.notes.semitones.size(); ++k)
    passes.push_back(Pass{k * static_cast<double>(def.notes.stepTime), std::exp2(def.notes.semitones[k] / 12.0),
                          static_cast<uint32_t>(k + 1)});
  return passes;
}

// The sound is rendered seamLength past its end; the tail is crossfaded over
// the last seamLength samples towards the samples the loop restarts on.
std::vector<float> FoldLoop(const std::vector<float>& rendered, long length, long seamLength) {
  std::vector<float> out(length);
  for (long i = 0; i < length - seamLength; ++i) out[i] = rendered[seamLength + i];
  for (long k = 0; k < seamLength; ++k) {
    const float w = (k + 0.5f) / seamLength;
    out[length - seamLength + k] = rendered[length + k] * (1.0f - w) + rendered[k] * w;
  }
  return out;
}

void FadeEnds(std::vector<float>& mix, int sampleRate) {
  const long n = static_cast<long>(mix.size());
  const long in = std::min<long>(std::lround(kFadeInSeconds * sampleRate), n / 2);
  const long out = std::min<long>(std::lround(kFadeOutSeconds * sampleRate), n / 2);
  for (long i = 0; i < in; ++i) mix[i] *= static_cast<float>(i) / in;
  for (long i = 0; i < out; ++i) mix[n - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace

float SoundLength(const SoundDef& def) {
  float end = 0.0f;
  for (const SoundLayer& layer : def.layers) end = std::max(end, layer.startTime + layer.duration);
  const std::size_t notes = def.notes.semitones.size();
  if (notes > 1) end += (notes - 1) * def.notes.stepTime;
  return end;
}

std::vector<int16_t> Synthesize(const SoundDef& def, int sampleRate) {
  if (sampleRate <= 0) return {};
  const double length = SoundLength(def);
  const long samples = std::lround(length * sampleRate);
  const double seam = def.loop ? std::min(kLoopSeamSeconds, length / 4.0) : 0.0;
  const long seamSamples = std::lround(seam * sampleRate);

  std::vector<float> mix(samples + seamSamples, 0.0f);
  uint32_t layerSeed = 0;
  for (const SoundLayer& layer : def.layers) {
    ++layerSeed;
    for (Pass pass : Passes(def)) {
      pass.seed = pass.seed * 0x9E3779B9u ^ layerSeed * 0x85EBCA6Bu;
      RenderLayer(layer, pass, seam, sampleRate, mix);
    }
  }
  if (def.loop)
    mix = FoldLoop(mix, samples, seamSamples);
  else
    FadeEnds(mix, sampleRate);

  float peak = 0.0f;
  for (float v : mix) peak = std::max(peak, std::abs(v * def.volume));
  const float scale = peak > 1.0f ? def.volume * kHeadroom / peak : def.volume;

  std::vector<int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale * 32767.0f), -32767L, 32767L));
  return out;
}

}  // namespace tt
