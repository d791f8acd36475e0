#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tt {
namespace {

constexpr int kRate = 44100;

SoundLayer Layer(Waveform wave, float duration, float frequency = 440.0f) {
  SoundLayer layer;
  layer.wave = wave;
  layer.duration = duration;
  layer.startFrequency = layer.endFrequency = frequency;
  return layer;
}

SoundDef Sound(std::vector<SoundLayer> layers) {
  SoundDef def;
  def.layers = std::move(layers);
  return def;
}

int Peak(const std::vector<int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int peak = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(int{s[i]}));
  return peak;
}

double Correlation(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    ab += double(a[i]) * b[i];
    aa += double(a[i]) * a[i];
    bb += double(b[i]) * b[i];
  }
  return ab / std::sqrt(aa * bb);
}

// Sign changes per second over [from, to): twice the frequency of a pure tone.
double CrossingRate(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  return crossings * double(kRate) / (to - from);
}

TEST(Synth, SameDefinitionGivesSameSamples) {
  SoundLayer noise = Layer(Waveform::Noise, 0.2f);
  noise.lowPassStart = 500.0f;
  noise.lowPassEnd = 4000.0f;
  SoundDef def = Sound({noise, Layer(Waveform::Square, 0.1f)});
  def.notes = Arpeggio{{0, 7}, 0.05f};
  const auto first = Synthesize(def);
  EXPECT_EQ(first, Synthesize(def));
  // Two noise layers must not share one stream, or they would add up as one.
  SoundDef twoNoises = Sound({Layer(Waveform::Noise, 0.1f), Layer(Waveform::Noise, 0.1f)});
  const auto both = Synthesize(twoNoises);
  const auto one = Synthesize(Sound({Layer(Waveform::Noise, 0.1f)}));
  EXPECT_LT(Peak(both), 2 * Peak(one) * 0.9);
}

struct LengthCase {
  const char* name;
  SoundDef def;
  float seconds;
};

TEST(Synth, LengthIsLastLayerEndIncludingEveryNote) {
  SoundLayer late = Layer(Waveform::Sine, 0.2f);
  late.startTime = 0.3f;
  SoundDef arpeggio = Sound({Layer(Waveform::Triangle, 0.1f)});
  arpeggio.notes = Arpeggio{{0, 4, 7, 12}, 0.08f};
  SoundDef loop = Sound({Layer(Waveform::Saw, 0.5f)});
  loop.loop = true;
  const LengthCase cases[] = {
      {"one layer", Sound({Layer(Waveform::Sine, 0.25f)}), 0.25f},
      {"offset layer", Sound({Layer(Waveform::Sine, 0.1f), late}), 0.5f},
      {"arpeggio", arpeggio, 3 * 0.08f + 0.1f},
      {"loop", loop, 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(SoundLength(c.def), c.seconds) << c.name;
    EXPECT_NEAR(Synthesize(c.def).size(), c.seconds * kRate, 1.0) << c.name;
    EXPECT_NEAR(Synthesize(c.def, 22050).size(), c.seconds * 22050, 1.0) << c.name;
  }
}

TEST(Synth, EveryWaveIsAudibleAndNeverWrapsEvenWhenOverdriven) {
  for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
    SoundLayer layer = Layer(wave, 0.2f);
    layer.volume = 4.0f;
    SoundDef loud = Sound({layer, layer, layer});
    loud.volume = 4.0f;
    const auto samples = Synthesize(loud);
    EXPECT_GT(Peak(samples), 30000) << int(wave);

    layer.volume = 0.15f;
    const auto quiet = Synthesize(Sound({layer, layer, layer}));
    EXPECT_GT(Peak(quiet), 3000) << int(wave);
    EXPECT_LT(Peak(quiet), 20000) << int(wave) << ": a quiet sound must not be normalised up";
    // Scaled, not clipped or wrapped: the overdriven render keeps the quiet one's shape.
    EXPECT_GT(Correlation(samples, quiet), 0.999) << int(wave);
  }
}

TEST(Synth, EnvelopeStartsAndEndsSilentAndReleasesBeforeTheEnd) {
  SoundLayer layer = Layer(Waveform::Square, 0.5f);  // a hard-edged wave shows any click
  layer.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.1f};
  const auto s = Synthesize(Sound({layer}));
  EXPECT_EQ(s.front(), 0);
  EXPECT_EQ(s.back(), 0);
  const std::size_t n = s.size();
  const int body = Peak(s, n / 4, n / 2);
  // 10 ms before the end the quadratic release has fallen to (0.01/0.1)^2 = 1%.
  EXPECT_LT(Peak(s, n - kRate / 100, n), body * 0.03);
  EXPECT_GT(Peak(s, n - kRate / 20, n - kRate / 25), body * 0.1) << "release started too early";
}

TEST(Synth, PitchSweepsExponentiallyAndNotesTranspose) {
  SoundLayer sweep = Layer(Waveform::Sine, 1.0f, 200.0f);
  sweep.endFrequency = 800.0f;
  sweep.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
  const auto s = Synthesize(Sound({sweep}));
  // Exponential: the midpoint sits at the geometric mean, 400 Hz, not 500.
  EXPECT_NEAR(CrossingRate(s, kRate * 45 / 100, kRate * 55 / 100) / 2, 400.0, 15.0);
  // Mean of 200 * 4^x over x in [0.9, 0.99].
  EXPECT_NEAR(CrossingRate(s, kRate * 90 / 100, kRate * 99 / 100) / 2, 741.0, 15.0);

  SoundDef octaves = Sound({Layer(Waveform::Sine, 0.2f, 300.0f)});
  octaves.notes = Arpeggio{{0, 12}, 0.2f};
  octaves.layers[0].envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
  const auto o = Synthesize(octaves);
  EXPECT_NEAR(CrossingRate(o, kRate / 50, kRate * 18 / 100) / 2, 300.0, 10.0);
  EXPECT_NEAR(CrossingRate(o, kRate * 22 / 100, kRate * 38 / 100) / 2, 600.0, 15.0);
}

TEST(Synth, LowPassDarkensNoiseButKeepsItsLoudness) {
  SoundLayer white = Layer(Waveform::Noise, 0.5f);
  white.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
  white.volume = 0.3f;  // filtered noise peaks higher; keep both clear of the overflow guard
  SoundLayer dark = white;
  dark.lowPassStart = dark.lowPassEnd = 300.0f;
  const auto w = Synthesize(Sound({white}));
  const auto d = Synthesize(Sound({dark}));
  const std::size_t from = kRate / 10, to = kRate * 4 / 10;
  EXPECT_LT(CrossingRate(d, from, to), CrossingRate(w, from, to) / 10);
  auto rms = [&](const std::vector<int16_t>& s) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / (to - from));
  };
  EXPECT_NEAR(rms(d) / rms(w), 1.0, 0.25);
}

TEST(Synth, SquareDutySetsTheShareOfTheHighPart) {
  for (float duty : {0.25f, 0.5f, 0.75f}) {
    SoundLayer layer = Layer(Waveform::Square, 0.5f, 100.0f);
    layer.duty = duty;
    layer.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
    const auto s = Synthesize(Sound({layer}));
    // The wave is centred, so its high part is whatever sits above the mean.
    double mean = 0;
    for (int16_t v : s) mean += v;
    mean /= s.size();
    const double high = std::count_if(s.begin(), s.end(), [&](int16_t v) { return v > mean; });
    EXPECT_NEAR(high / s.size(), duty, 0.03) << duty;
    EXPECT_NEAR(mean, 0.0, 600.0) << duty;
  }
}

TEST(Synth, LoopRepeatsWithoutASeam) {
  // Not a whole number of cycles, so a plain cut would jump; a sine's small
  // natural steps show any jump left at the seam.
  SoundLayer pad = Layer(Waveform::Sine, 0.5f, 97.3f);
  pad.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
  SoundLayer hiss = Layer(Waveform::Noise, 0.5f);
  hiss.lowPassStart = hiss.lowPassEnd = 800.0f;
  hiss.envelope = pad.envelope;
  hiss.volume = 0.3f;
  SoundDef def = Sound({pad, hiss});
  def.loop = true;
  const auto s = Synthesize(def);
  int largestStep = 0;
  for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  // Neither end may dip: a fade at the seam pulses once per repeat.
  EXPECT_GT(Peak(s, 0, kRate / 50), Peak(s) / 2);
  EXPECT_GT(Peak(s, s.size() - kRate / 50, s.size()), Peak(s) / 2);
}

}  // namespace
}  // namespace tt
