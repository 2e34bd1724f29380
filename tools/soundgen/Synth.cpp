#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * SampleRate + 0.5), 0.0f); }

void MixInto(Samples& target, const Samples& source, double atSeconds, float gain)
{
    const auto at = static_cast<std::size_t>(atSeconds * SampleRate + 0.5);
    if (target.size() < at + source.size()) target.resize(at + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[at + i] += gain * source[i];
}

float Noise::next()
{
    // xorshift32: fast, and the same sequence on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

void BandPass::tune(double centreHz, double q)
{
    const double w = 2.0 * std::numbers::pi * centreHz / SampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0 * std::cos(w) / a0;
    a2_ = (1.0 - alpha) / a0;
}

float BandPass::process(float x)
{
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void LowPass::tune(double cutoffHz) { a_ = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / SampleRate); }

float LowPass::process(float x)
{
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
}

float AttackDecay(double t, double attack, double decay)
{
    if (t < 0) return 0.0f;
    if (t < attack) return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * t / attack));
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Window(double t, double length, double edge)
{
    if (t <= 0 || t >= length) return 0.0f;
    if (t < edge) return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * t / edge));
    if (t > length - edge) return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * (length - t) / edge));
    return 1.0f;
}

void FadeEnds(Samples& samples, double seconds)
{
    const auto n = std::min(samples.size() / 2, static_cast<std::size_t>(seconds * SampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        const auto g = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / n));
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

void Normalise(Samples& samples, float peak)
{
    float most = 0.0f;
    for (float s : samples) most = std::max(most, std::fabs(s));
    if (most <= 0.0f) return;
    for (float& s : samples) s *= peak / most;
}

namespace {
void PutLE(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
} // namespace

std::string WaveFileBytes(const Samples& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2); // PCM
    PutLE(out, 1, 2); // mono
    PutLE(out, SampleRate, 4);
    PutLE(out, SampleRate * 2, 4); // bytes per second
    PutLE(out, 2, 2);              // bytes per frame
    PutLE(out, 16, 2);             // bits per sample
    out += "data";
    PutLE(out, dataBytes, 4);
    for (float s : samples) {
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLE(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xFFFF, 2);
    }
    return out;
}

} // namespace soundgen
