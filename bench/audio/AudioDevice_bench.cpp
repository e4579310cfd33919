// A busy stage: every object's source ticking each frame, effects firing
// one-shots, the cost of decoding a clip the first time it is heard, and of
// streaming music.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include <sndfile.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/SilentDevice.h"

namespace {

// Makes a silent mono clip, its samples all zero. The length is cut to whole samples: 0.25 s gives
// 5512 of 5512.5, 30 s gives 661500.
std::shared_ptr<const hl::AudioClip> clipOf(const char* name, double seconds) {
    return std::make_shared<hl::AudioClip>(name, 22050, 1,
                                           std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 22050)));
}

void BM_SilentDeviceFrame(benchmark::State& state) {
    hl::SilentDevice device;
    auto song = clipOf("song", 30.0);
    auto jump = clipOf("jump", 0.25);
    std::vector<std::shared_ptr<hl::AudioVoice>> voices;
    for (int i = 0; i < state.range(0); ++i) {
        // One voice in four is music: with 32 voices, 8 go to "BGM" and 24 to "SFX".
        auto v = device.createVoice(i % 4 == 0 ? "BGM" : "SFX");
        v->setClip(song);
        v->setLoop(true);
        v->play();
        voices.push_back(v);
    }
    int frame = 0;
    for (auto _ : state) {
        // The one-shot moves on by one voice a frame and wraps round. The remainder needs at least
        // one voice, so an Arg must not be 0.
        voices[static_cast<std::size_t>(frame) % voices.size()]->playOneShot(jump);
        device.update(1.0 / 60.0);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SilentDeviceFrame)->Arg(32)->Arg(256);

void BM_DecodeWav(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "henloop-bench-decode.wav";
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // Three seconds of interleaved stereo: 264600 floats, left and right in turn.
    std::vector<float> samples(44100 * 2 * 3);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.01f);
    SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
    // sf_writef_float counts frames, not floats: 132300 frames of two channels use up the whole
    // buffer.
    sf_writef_float(f, samples.data(), 44100 * 3);
    sf_close(f);
    // The file is opened and decoded anew in each pass, so it has to stay on disk until the loop
    // ends.
    for (auto _ : state) benchmark::DoNotOptimize(hl::AudioClip::loadFile(path.string()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_DecodeWav)->Unit(benchmark::kMillisecond);

// What streamed music costs: a quarter second of 44.1 kHz stereo Ogg Vorbis,
// one output buffer's worth, decoded round a loop.
void BM_StreamQuarterSecond(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "henloop-bench-stream.ogg";
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    std::vector<float> samples(44100 * 2 * 10);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.01f) + 0.1f * std::sin(static_cast<float>(i) * 0.37f);
    SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
    sf_writef_float(f, samples.data(), 44100 * 10);
    sf_close(f);
    auto stream = hl::AudioStream::open(hl::AudioClip::loadFile(path.string()));
    // 11025 frames of two channels are a quarter second at 44.1 kHz. The ten-second clip holds
    // about 40 such pieces, so longer runs pass its end and need the looping read.
    std::vector<float> piece(11025 * 2);
    for (auto _ : state) benchmark::DoNotOptimize(stream->read(piece, true));
    // Lets go of the stream before its file is deleted.
    stream.reset();
    std::filesystem::remove(path);
}
BENCHMARK(BM_StreamQuarterSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
