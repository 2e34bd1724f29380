// A tiny synthesiser for the game's default sounds: oscillators, seeded
// noise, filters and envelopes, all in floating point at 44100 Hz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int SampleRate = 44100;

using Samples = std::vector<float>;

// Samples for this many seconds, all silent.
Samples Silence(double seconds);
// Adds `source` into `target` from `atSeconds` on (growing it if needed).
void MixInto(Samples& target, const Samples& source, double atSeconds, float gain = 1.0f);

// A reproducible white noise source.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next(); // -1 .. 1
private:
    std::uint32_t state_;
};

// A two-pole resonant band-pass filter (constant peak gain).
class BandPass {
public:
    void tune(double centreHz, double q);
    float process(float x);

private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole low-pass filter.
class LowPass {
public:
    void tune(double cutoffHz);
    float process(float x);

private:
    double a_ = 1, y_ = 0;
};

// A smooth attack then an exponential fall, 0..1; `decay` is the time
// constant in seconds.
float AttackDecay(double t, double attack, double decay);
// A raised-cosine window over [0, length]: 0 at both ends, 1 in the middle
// part; `edge` is the length of each rounded side.
float Window(double t, double length, double edge);

// Fades both ends over `seconds` so that the file starts and stops at rest.
void FadeEnds(Samples& samples, double seconds);
// Scales to a peak of `peak` (0..1).
void Normalise(Samples& samples, float peak);

// A RIFF WAVE file, 16-bit mono PCM at SampleRate.
std::string WaveFileBytes(const Samples& samples);

} // namespace soundgen
