// Synthesises the hit sound, glass.wav, into the folder named on the command
// line: a glass clink of a few inharmonic high partials over a short click,
// 16-bit PCM, 44100 Hz, mono, followed by digital silence.
//
// The trailing silence is there because the sound player of the window
// toolkit drops the last 150 to 250 ms of every sound; with 350 ms of zeros
// after the clink, nothing audible is ever cut off.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kRate = 44100;          // samples per second
constexpr double kRingSeconds = 0.32; // the clink itself, fade-out included
constexpr double kFadeSeconds = 0.04; // raised-cosine fade to exact zero
constexpr double kSilenceSeconds = 0.35;
constexpr double kPeak = 0.85;        // of full scale

struct Partial {
    double hz;
    double level;
    double decaySeconds; // time for the level to fall by 1/e
    double phase;        // radians
};

// Inharmonic partials, like a thin glass wall: the lowest rings longest, two
// near neighbours beat slightly.
constexpr Partial kPartials[] = {
    {2731.0, 1.00, 0.110, 0.3}, {2738.0, 0.30, 0.095, 1.9}, {4393.0, 0.60, 0.065, 0.7},
    {6187.0, 0.42, 0.045, 2.6}, {8462.0, 0.28, 0.030, 4.1}, {11020.0, 0.16, 0.020, 5.3},
};

// The click of the impact: a burst of noise that dies in a few milliseconds.
constexpr double kClickLevel = 0.8;
constexpr double kClickDecaySeconds = 0.0012;

std::vector<std::int16_t> synthesise() {
    const int ring = static_cast<int>(kRingSeconds * kRate);
    const int fade = static_cast<int>(kFadeSeconds * kRate);
    const int silence = static_cast<int>(kSilenceSeconds * kRate);
    std::vector<double> wave(static_cast<std::size_t>(ring));
    std::uint32_t noise = 0x9E3779B9u; // xorshift32, fixed seed
    for (int i = 0; i < ring; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        for (const Partial& p : kPartials)
            v += p.level * std::exp(-t / p.decaySeconds) * std::sin(2.0 * std::numbers::pi * p.hz * t + p.phase);
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        const double white = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
        v += kClickLevel * std::exp(-t / kClickDecaySeconds) * white;
        if (i >= ring - fade) {
            const double x = static_cast<double>(ring - i) / fade; // 1 down to 0
            v *= 0.5 - 0.5 * std::cos(std::numbers::pi * x);
        }
        wave[static_cast<std::size_t>(i)] = v;
    }
    double loudest = 0.0;
    for (double v : wave) loudest = std::max(loudest, std::abs(v));
    std::vector<std::int16_t> samples(static_cast<std::size_t>(ring + silence), 0);
    for (int i = 0; i < ring; ++i)
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(wave[static_cast<std::size_t>(i)] / loudest * kPeak * 32767.0));
    return samples;
}

void putLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string wavFile(const std::vector<std::int16_t>& samples) {
    constexpr int channels = 1;
    constexpr int bits = 16;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::string out;
    out += "RIFF";
    putLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLE(out, 16, 4);                             // size of the format chunk
    putLE(out, 1, 2);                              // PCM
    putLE(out, channels, 2);
    putLE(out, kRate, 4);
    putLE(out, kRate * channels * bits / 8, 4);    // bytes per second
    putLE(out, channels * bits / 8, 2);            // bytes per frame
    putLE(out, bits, 2);
    out += "data";
    putLE(out, dataBytes, 4);
    for (std::int16_t s : samples) putLE(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_glass FOLDER\n"
                             "Synthesises the hit sound and writes it as FOLDER/glass.wav.\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_glass: cannot create folder %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    const std::filesystem::path path = folder / "glass.wav";
    const std::string bytes = wavFile(synthesise());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "make_glass: cannot write %s\n", path.string().c_str());
        return 1;
    }
    return 0;
}
