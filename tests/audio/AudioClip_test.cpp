/*
 * Checks what AudioClip makes of sound files and of samples handed straight to its constructor.
 * Each decode test writes its input into its own scratch folder, loads it with loadFile and
 * compares the clip with the samples or byte counts it wrote. Whole-decoded clips are read back
 * directly, while a streamed clip has to be read through an AudioStream. Failures are judged by
 * the log as well: a test notes Log::nextIndex() first, then counts the lines added since.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numeric>

#include <gtest/gtest.h>

#include "audio/AudioTestFiles.h"
#include "platform/audio/AudioStream.h"
#include "platform/core/Log.h"

namespace hl {
namespace {

double rms(std::span<const float> s) {
    double sum = std::accumulate(s.begin(), s.end(), 0.0, [](double a, float x) { return a + double(x) * x; });
    // An empty span gives 0 here; dividing by its size would give NaN.
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

std::vector<LogLine> linesMentioning(std::uint64_t since, const std::string& text) {
    std::vector<LogLine> out;
    for (auto& l : Log::since(since))
        if (l.text.find(text) != std::string::npos) out.push_back(l);
    return out;
}

TEST(AudioClipDecode, SixteenBitWavKeepsEverySample) {
    auto dir = test::scratchFolder();
    const auto written = test::sine(22050, 1, 0.5, 440.0, 0.5f);
    ASSERT_TRUE(test::writeSound(dir / "beep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, written));

    auto clip = AudioClip::loadFile((dir / "beep.wav").string());

    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->format(), AudioClip::Format::Int16);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->frames(), 11025);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_FALSE(clip->streamed());  // an effect: decoded whole, at once
    // 11025 mono frames at 2 bytes each, 22050 bytes.
    EXPECT_EQ(clip->sampleBytes(), 11025u * 2);
    auto samples = clip->int16Samples();
    ASSERT_EQ(samples.size(), written.size());
    // The tolerance is two 16-bit steps (2/32768), room for rounding and for a writer that scales
    // by 32767 instead of 32768.
    for (std::size_t i : {std::size_t{0}, std::size_t{13}, std::size_t{5000}, samples.size() - 1})
        EXPECT_NEAR(samples[i] / 32768.0, written[i], 1.0 / 16384.0) << "sample " << i;
}

TEST(AudioClipDecode, OggVorbisStreamsFloatStereo) {
    auto dir = test::scratchFolder();
    const auto written = test::sine(44100, 2, 1.0, 330.0, 0.5f);
    ASSERT_TRUE(test::writeSound(dir / "farm.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, written));

    auto clip = AudioClip::loadFile((dir / "farm.ogg").string(), "bgm/farm");

    EXPECT_EQ(clip->name(), "bgm/farm");
    EXPECT_TRUE(clip->streamed());
    EXPECT_EQ(clip->sampleBytes(), 0u);
    EXPECT_EQ(clip->format(), AudioClip::Format::Float32);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->frames(), 44100);
    // Vorbis is lossy: the loudness must survive, not the exact samples.
    auto stream = AudioStream::open(clip);
    ASSERT_NE(stream, nullptr);
    std::vector<float> decoded(written.size());
    // read counts frames, not floats: the buffer holds 88200 floats, which is 44100 stereo frames.
    EXPECT_EQ(stream->read(decoded, false), 44100u);
    EXPECT_NEAR(rms(decoded), rms(written), 0.02);
}

TEST(AudioClipDecode, BrokenFilesLogOneLineAndGiveASilentClip) {
    auto dir = test::scratchFolder();
    ASSERT_TRUE(test::writeSineWav(dir / "whole.wav", 0.2));
    std::ifstream in(dir / "whole.wav", std::ios::binary);
    std::string wav((std::istreambuf_iterator<char>(in)), {});
    test::writeBytes(dir / "garbage.wav", "this is not a sound file at all, just text");
    // The first 44 bytes are the WAV header alone, so the format is valid but no sample follows.
    test::writeBytes(dir / "headeronly.wav", wav.substr(0, 44));
    test::writeBytes(dir / "empty.ogg", "");
    // 100 frames of six channels: a well-formed file, turned down for its channel count.
    std::vector<float> six(6 * 100, 0.1f);
    ASSERT_TRUE(test::writeSound(dir / "surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 6, six));

    for (const char* file : {"missing.wav", "garbage.wav", "headeronly.wav", "empty.ogg", "surround.wav"}) {
        SCOPED_TRACE(file);
        const auto path = (dir / file).string();
        const auto mark = Log::nextIndex();
        auto clip = AudioClip::loadFile(path);
        // A failed load still returns a clip, so the checks below can dereference it.
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->empty());
        EXPECT_EQ(clip->length(), 0.0);
        EXPECT_EQ(clip->name(), std::filesystem::path(file).stem().string());
        // Together the two counts pin it down: one new line in all, and that line names the path.
        EXPECT_EQ(Log::since(mark).size(), 1u);
        EXPECT_EQ(linesMentioning(mark, path).size(), 1u);
    }
}

TEST(AudioClipDecode, CutShortWavPlaysWhatIsThere) {
    auto dir = test::scratchFolder();
    ASSERT_TRUE(test::writeSineWav(dir / "whole.wav", 1.0, 8000));
    std::ifstream in(dir / "whole.wav", std::ios::binary);
    std::string wav((std::istreambuf_iterator<char>(in)), {});
    // The header still promises 8000 frames, but 8000 bytes of 16-bit mono hold 4000, half a
    // second at 8000 Hz.
    test::writeBytes(dir / "half.wav", wav.substr(0, 44 + 8000));  // header + 4000 frames

    auto clip = AudioClip::loadFile((dir / "half.wav").string());

    EXPECT_EQ(clip->frames(), 4000);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

TEST(AudioClipShape, RejectsWhatCannotPlayAndDropsAPartialFrame) {
    const auto mark = Log::nextIndex();
    AudioClip quad("quad", 44100, 4, std::vector<std::int16_t>(400));
    AudioClip noRate("norate", 0, 1, std::vector<float>(400));
    // 201 samples over two channels make 100 whole frames and one stray sample; at 100 Hz that is
    // 1.0 second.
    AudioClip ragged("ragged", 100, 2, std::vector<std::int16_t>(201));

    EXPECT_TRUE(quad.empty());
    EXPECT_TRUE(noRate.empty());
    // Two lines for all three constructions.
    EXPECT_EQ(Log::since(mark).size(), 2u);
    EXPECT_EQ(ragged.frames(), 100);
    EXPECT_DOUBLE_EQ(ragged.length(), 1.0);
}

TEST(AudioClipShape, FloatToInt16ClampsAndSilencesNaN) {
    AudioClip clip("c", 8000, 1, std::vector<float>{0.0f, 1.0f, -1.0f, 2.5f, -7.0f, std::nanf("")});
    // The scale is 32767 both ways, so -1.0 becomes -32767 and not -32768; 2.5 and -7.0 are held
    // to the same limits.
    EXPECT_EQ(clip.toInt16(), (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 0}));
}

}  // namespace
}  // namespace hl
