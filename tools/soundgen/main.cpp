// Writes the game's ten default sounds into the folder given on the command
// line: mornelle-soundgen <game folder>/Sounds
#include "Synth.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace soundgen;

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

double Time(std::size_t i) { return static_cast<double>(i) / SampleRate; }

// A short burst of band-limited noise: the sound of card on card.
Samples Tick(Noise& noise, double centreHz, double q, double attack, double decay, double length)
{
    Samples out = Silence(length);
    BandPass band;
    band.tune(centreHz, q);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = band.process(noise.next()) * AttackDecay(Time(i), attack, decay);
    return out;
}

// A riffle: a quick run of card flicks that speeds up, then a soft settle.
Samples Shuffle()
{
    Noise noise(0x5EED0001u);
    Samples out = Silence(0.45);
    double t = 0.01;
    int k = 0;
    while (t < 0.34) {
        const double centre = 2600.0 + 1600.0 * (0.5 + 0.5 * noise.next());
        const float gain = 0.55f + 0.25f * noise.next() * 0.5f + 0.2f * Window(t, 0.34, 0.1);
        MixInto(out, Tick(noise, centre, 1.6, 0.0006, 0.004, 0.02), t, gain);
        MixInto(out, Tick(noise, 900.0, 1.2, 0.0008, 0.006, 0.025), t, 0.35f * gain);
        t += 0.022 - 0.009 * std::min(1.0, k / 12.0) + 0.002 * noise.next();
        ++k;
    }
    MixInto(out, Tick(noise, 420.0, 1.0, 0.002, 0.03, 0.09), 0.35, 0.9f);
    return out;
}

// A soft flick: a card laid down from the stock.
Samples Pick()
{
    Noise noise(0x5EED0002u);
    Samples out = Tick(noise, 3000.0, 2.0, 0.0015, 0.012, 0.1);
    MixInto(out, Tick(noise, 260.0, 1.0, 0.002, 0.02, 0.1), 0.0, 0.8f);
    return out;
}

// A round pop: a falling sine with a quick decay.
Samples Pop()
{
    Samples out = Silence(0.15);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double f = 350.0 + 700.0 * std::exp(-t / 0.012);
        phase += TwoPi * f / SampleRate;
        out[i] = static_cast<float>((std::sin(phase) + 0.2 * std::sin(2 * phase)) * AttackDecay(t, 0.001, 0.025));
    }
    return out;
}

// A card sliding into place, ending on a light tap.
Samples Slurp()
{
    Noise noise(0x5EED0004u);
    Samples out = Silence(0.24);
    BandPass band;
    const double length = 0.19;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        band.tune(700.0 + 1500.0 * std::min(1.0, t / length), 4.0);
        out[i] = band.process(noise.next()) * Window(t, length, 0.06) * static_cast<float>(0.6 + 0.4 * t / length);
    }
    MixInto(out, Tick(noise, 1200.0, 1.5, 0.001, 0.01, 0.05), 0.18, 0.9f);
    return out;
}

// A dull buzz in two short bursts: the card does not go there.
Samples Buzz()
{
    Samples out = Silence(0.3);
    LowPass low;
    low.tune(700.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        double tone = 0.0;
        for (int h = 1; h <= 8; ++h) tone += std::sin(TwoPi * 98.0 * h * t) / h;
        const float gate = Window(t, 0.12, 0.015) + Window(t - 0.16, 0.12, 0.015);
        out[i] = low.process(static_cast<float>(tone)) * gate;
    }
    return out;
}

// A whoosh that falls in pitch: a move taken back.
Samples Whoosh()
{
    Noise noise(0x5EED0006u);
    const double length = 0.38;
    Samples out = Silence(length);
    BandPass band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        band.tune(2600.0 * std::pow(500.0 / 2600.0, t / length), 2.5);
        const double s = std::sin(std::numbers::pi * t / length);
        out[i] = band.process(noise.next()) * static_cast<float>(s * s);
    }
    return out;
}

// Bright pings bouncing closer together, each rising: an Ace turns up.
Samples Ricochet()
{
    Samples out = Silence(0.46);
    const double starts[] = {0.0, 0.12, 0.21, 0.27};
    const double from[] = {1500.0, 1800.0, 2100.0, 2400.0};
    const float gains[] = {1.0f, 0.65f, 0.4f, 0.22f};
    for (int k = 0; k < 4; ++k) {
        Samples ping = Silence(0.18);
        double phase = 0.0;
        for (std::size_t i = 0; i < ping.size(); ++i) {
            const double t = Time(i);
            const double f = from[k] * (1.0 + 0.45 * (1.0 - std::exp(-t / 0.03)));
            phase += TwoPi * f / SampleRate;
            ping[i] =
                static_cast<float>((std::sin(phase) + 0.25 * std::sin(2.76 * phase)) * AttackDecay(t, 0.002, 0.05));
        }
        MixInto(out, ping, starts[k], gains[k]);
    }
    return out;
}

// One note of a soft brass-like voice.
Samples Note(double hz, double length, double vibrato)
{
    Samples out = Silence(length);
    const double amps[] = {1.0, 0.6, 0.45, 0.3, 0.2, 0.12};
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double f = hz * (1.0 + vibrato * std::sin(TwoPi * 5.0 * t) * std::min(1.0, t / 0.2));
        phase += TwoPi * f / SampleRate;
        const double bright = std::min(1.0, 0.4 + t / 0.05);
        double v = 0.0;
        for (int h = 1; h <= 6; ++h) v += amps[h - 1] * std::pow(bright, h - 1) * std::sin(h * phase);
        out[i] = static_cast<float>(v) * Window(t, length, std::min(0.04, length / 4));
    }
    return out;
}

// A short cheerful fanfare rising to a held chord: a place in the table.
Samples Fanfare()
{
    Samples out = Silence(1.2);
    const double notes[] = {392.00, 523.25, 659.26, 783.99};
    for (int k = 0; k < 4; ++k) MixInto(out, Note(notes[k], 0.13, 0.0), 0.13 * k, 0.8f);
    MixInto(out, Note(1046.50, 0.62, 0.004), 0.52, 0.9f);
    MixInto(out, Note(523.25, 0.62, 0.0), 0.52, 0.35f);
    MixInto(out, Note(659.26, 0.62, 0.0), 0.52, 0.3f);
    MixInto(out, Note(783.99, 0.62, 0.0), 0.52, 0.3f);
    return out;
}

// One stroke of a snare drum.
Samples Snare(Noise& noise, double body)
{
    Samples out = Tick(noise, 2000.0, 0.8, 0.001, 0.035, 0.12);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        out[i] += static_cast<float>(body * std::sin(TwoPi * 190.0 * t) * AttackDecay(t, 0.001, 0.04));
    }
    return out;
}

// A drum roll that swells and ends on a low stroke: the game is lost.
Samples DrumRoll()
{
    Noise noise(0x5EED0009u);
    Samples out = Silence(1.45);
    for (double t = 0.0; t < 1.05; t += 0.045) {
        const float gain = static_cast<float>(0.3 + 0.5 * t / 1.05) * (0.9f + 0.1f * noise.next());
        MixInto(out, Snare(noise, 0.15), t + 0.003 * noise.next() + 0.003, gain);
    }
    MixInto(out, Snare(noise, 0.3), 1.12, 1.0f);
    Samples tom = Silence(0.3);
    for (std::size_t i = 0; i < tom.size(); ++i) {
        const double t = Time(i);
        tom[i] =
            static_cast<float>(std::sin(TwoPi * (90.0 + 30.0 * std::exp(-t / 0.03)) * t) * AttackDecay(t, 0.002, 0.12));
    }
    MixInto(out, tom, 1.12, 0.9f);
    return out;
}

// A tiny click: the card passes over a slot.
Samples Click()
{
    Noise noise(0x5EED000Au);
    Samples out = Tick(noise, 4000.0, 1.5, 0.0006, 0.003, 0.04);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        out[i] += static_cast<float>(0.6 * std::sin(TwoPi * 2400.0 * t) * AttackDecay(t, 0.0006, 0.004));
    }
    return out;
}

struct SoundRecipe {
    const char* file;
    std::function<Samples()> make;
    float peak;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    const std::vector<SoundRecipe> recipes = {
        {"Shuffle1.wav", Shuffle, 0.45f}, {"Pick.wav", Pick, 0.4f},      {"Pop.wav", Pop, 0.45f},
        {"Slurp.wav", Slurp, 0.4f},       {"inp.wav", Buzz, 0.4f},       {"Zoum1.wav", Whoosh, 0.45f},
        {"Ricochet.wav", Ricochet, 0.4f}, {"Tyrol.wav", Fanfare, 0.45f}, {"Tambour2.wav", DrumRoll, 0.5f},
        {"Clip.wav", Click, 0.3f},
    };
    for (const auto& recipe : recipes) {
        Samples samples = recipe.make();
        FadeEnds(samples, 0.002);
        Normalise(samples, recipe.peak);
        const std::string bytes = WaveFileBytes(samples);
        std::ofstream out(folder / recipe.file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (folder / recipe.file).c_str());
            return 1;
        }
    }
    return 0;
}
