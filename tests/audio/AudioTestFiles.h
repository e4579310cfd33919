#pragma once
// Sound files written on the spot with libsndfile, so the tests need no
// checked-in assets, plus a scratch folder per test.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>

namespace hl::test {

inline std::filesystem::path scratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : leaf)
        if (c == '/') c = '_';
    auto dir = std::filesystem::path(::testing::TempDir()) / "henloop-audio" / leaf;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::vector<float> sine(int sampleRate, int channels, double seconds, double hz, float amplitude) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    std::vector<float> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const float s = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * static_cast<double>(i) / sampleRate));
        for (int c = 0; c < channels; ++c) out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = s;
    }
    return out;
}

// Stereo, a rising tone on the left and a falling one on the right over a
// little noise: no two stretches look alike, and Vorbis needs many pages for
// it, as for music.
inline std::vector<float> sweep(int sampleRate, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<float> out(frames * 2);
    double rising = 0.0, falling = 0.0;
    std::uint32_t noise = 12345;
    auto hiss = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        return 0.1f * (static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) - 0.5f);
    };
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(frames);
        rising += 2.0 * M_PI * (200.0 + 600.0 * t) / sampleRate;
        falling += 2.0 * M_PI * (900.0 - 500.0 * t) / sampleRate;
        out[2 * i] = 0.4f * static_cast<float>(std::sin(rising)) + hiss();
        out[2 * i + 1] = 0.3f * static_cast<float>(std::sin(falling)) + hiss();
    }
    return out;
}

// Writes interleaved samples in the given libsndfile format; false if libsndfile refuses.
inline bool writeSound(const std::filesystem::path& path, int format, int sampleRate, int channels,
                       const std::vector<float>& samples) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (!f) return false;
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const bool ok = sf_writef_float(f, samples.data(), frames) == frames;
    sf_close(f);
    return ok;
}

inline bool writeSineWav(const std::filesystem::path& path, double seconds, int sampleRate = 22050) {
    return writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, sampleRate, 1, sine(sampleRate, 1, seconds, 440.0, 0.5f));
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace hl::test
