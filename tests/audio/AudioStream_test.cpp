// Music streams: what a stream decodes, piece by piece, is the file's own
// samples in order and round the loop, wherever it was moved to; a damaged
// file says so once and stays silent; a streamed clip holds no samples.
#include "platform/audio/AudioStream.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include "audio/AudioTestFiles.h"
#include "platform/core/Log.h"

namespace hl {
namespace {

constexpr int kRate = 22050;

// The whole file decoded front to back, without the engine, as the reference.
std::vector<float> decodeWhole(const std::string& path) {
    std::vector<float> out;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return out;
    const int channels = ov_info(&vf, -1)->channels;
    for (;;) {
        float** planes = nullptr;
        int link = 0;
        const long got = ov_read_float(&vf, &planes, 4096, &link);
        if (got <= 0) break;
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < channels; ++c) out.push_back(planes[c][i]);
    }
    ov_clear(&vf);
    return out;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t linesNaming(std::uint64_t since, const std::string& text) {
    std::size_t n = 0;
    for (const auto& l : Log::since(since)) n += l.text.find(text) != std::string::npos;
    return n;
}

class AudioStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::scratchFolder();
        song = (dir / "song.ogg").string();
        ASSERT_TRUE(test::writeSound(song, SF_FORMAT_OGG | SF_FORMAT_VORBIS, kRate, 2, test::sweep(kRate, 3.0)));
    }
    std::filesystem::path dir;
    std::string song;
};

TEST_F(AudioStreamTest, PiecesAreTheWholeDecodeSampleForSampleRoundTheLoop) {
    auto clip = AudioClip::loadFile(song);
    ASSERT_TRUE(clip->streamed());
    EXPECT_EQ(clip->sampleBytes(), 0u);
    const std::vector<float> whole = decodeWhole(song);
    const std::int64_t frames = clip->frames();
    ASSERT_EQ(static_cast<std::int64_t>(whole.size()), frames * 2);
    EXPECT_EQ(frames, 3 * kRate);

    // One stream moved about, as a voice's seeks move its output: each start
    // reads on past the end, round to the start and on again.
    auto stream = AudioStream::open(clip);
    ASSERT_NE(stream, nullptr);
    std::vector<float> piece(5513 * 2);  // a quarter second, give or take: pieces never line up with packets
    for (std::int64_t start : {frames - 3000, std::int64_t{0}, frames / 2, frames - 1}) {
        SCOPED_TRACE(start);
        stream->seek(start);
        std::int64_t at = start, mismatches = 0;
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(stream->read(piece, true), 5513u);
            for (std::size_t k = 0; k < piece.size(); ++k) {
                const std::size_t frame = static_cast<std::size_t>((at + static_cast<std::int64_t>(k / 2)) % frames);
                mismatches += piece[k] != whole[frame * 2 + k % 2];
            }
            at += 5513;
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(stream->position(), at % frames);
    }

    // Without the loop a read stops at the end, and stays there.
    stream->seek(frames - 100);
    EXPECT_EQ(stream->read(piece, false), 100u);
    EXPECT_EQ(stream->read(piece, false), 0u);
    EXPECT_FALSE(stream->failed());
}

TEST_F(AudioStreamTest, DamagedFilesLogOnceAndStaySilent) {
    const std::string bytes = readFile(song);
    auto flipped = [&](std::size_t from, std::size_t count) {
        std::string b = bytes;
        for (std::size_t i = from; i < from + count && i < b.size(); ++i) b[i] = static_cast<char>(b[i] ^ 0x5A);
        return b;
    };
    struct Case {
        const char* file;
        std::string bytes;
        bool loads;  // the damage shows only once the sound is decoded
    } cases[] = {
        {"cut_short.ogg", bytes.substr(0, bytes.size() * 6 / 10), false},
        {"cut_at_a_page.ogg", bytes.substr(0, bytes.rfind("OggS")), false},
        {"bad_headers.ogg", flipped(40, 60), false},
        {"bad_middle.ogg", flipped(bytes.size() / 2, 300), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (dir / c.file).string();
        test::writeBytes(path, c.bytes);
        const auto mark = Log::nextIndex();
        auto clip = AudioClip::loadFile(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(!clip->empty(), c.loads);
        if (c.loads) {
            // Two streams play it through (a voice and a one-shot): one line between them.
            std::vector<float> piece(4096 * 2);
            for (int pass = 0; pass < 2; ++pass) {
                auto stream = AudioStream::open(clip);
                if (!stream) continue;
                std::int64_t got = 0;
                for (int i = 0; i < 100 && !stream->failed(); ++i) got += static_cast<std::int64_t>(stream->read(piece, false));
                EXPECT_TRUE(stream->failed());
                EXPECT_LT(got, clip->frames());
            }
            EXPECT_TRUE(clip->damaged());
            EXPECT_EQ(AudioStream::open(clip), nullptr);
        }
        EXPECT_EQ(Log::since(mark).size(), 1u);
        EXPECT_EQ(linesNaming(mark, path), 1u);
    }
}

}  // namespace
}  // namespace hl
