/*
 * Builds a WAV image in memory and, separately, stores finished bytes on disk. Encoding emits a
 * 44-byte header and then each sample, low byte first whatever the host's byte order. Saving
 * writes beside the target and renames only after a complete write, reporting failure through its
 * return value.
 */
#include "synth/WavWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace hl::synth {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void tag(std::vector<std::uint8_t>& out, const char* four) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(four[i]));
}

}  // namespace

std::vector<std::uint8_t> WavWriter::encode(const AudioClip& clip, std::int64_t* clipped) {
    const auto channels = static_cast<std::uint32_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    tag(out, "RIFF");
    // This size leaves out the 8 bytes up to and including itself: 100 samples give 236 in a
    // 244-byte file.
    put32(out, 36 + dataBytes);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    tag(out, "data");
    put32(out, dataBytes);
    std::int64_t over = 0;
    for (float s : clip.samples) {
        double v = static_cast<double>(s) * 32767.0;
        // Exactly full scale is not counted as clipped. Limits are symmetric, so -32768 is never
        // written.
        if (v > 32767.0) { v = 32767.0; ++over; }
        if (v < -32767.0) { v = -32767.0; ++over; }
        auto q = static_cast<std::int32_t>(std::lround(v));
        put16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
    }
    if (clipped) *clipped = over;
    return out;
}

bool WavWriter::save(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    // A failure here is not checked, since opening the file below then fails and reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot open " + temp + " for writing";
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose() comes first in the condition so the file is closed even after a short write; it
    // also flushes buffered data, so its result counts too.
    ok = std::fclose(f) == 0 && ok;
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        // Reusing ec is harmless because ok already holds the outcome.
        fs::remove(temp, ec);
        if (error) *error = "cannot write " + path;
    }
    return ok;
}

}  // namespace hl::synth
