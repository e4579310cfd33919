#include "synth/OggWriter.h"

#include <algorithm>
#include <cstddef>

#include <vorbis/vorbisenc.h>

namespace hl::synth {
namespace {

// libvorbis takes its input in blocks; the size changes nothing in the output
// but must stay fixed, since the page boundaries follow the blocks fed.
constexpr std::int64_t kBlockFrames = 4096;

void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Owns the encoder's state so every exit path frees it.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Hands every finished packet to the stream and every full page to out.
    void drain(std::vector<std::uint8_t>& out) {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) append(out, page);
            }
        }
    }
};

}  // namespace

std::vector<std::uint8_t> OggWriter::encode(const AudioClip& clip, std::int64_t* clipped) {
    std::vector<std::uint8_t> out;
    if (clipped) *clipped = 0;
    Encoder enc;
    if (clip.channels < 1 || vorbis_encode_init_vbr(&enc.info, clip.channels, clip.sampleRate, kQuality) != 0)
        return out;
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    ogg_stream_init(&enc.stream, kStreamSerial);
    enc.analysing = true;

    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &commentHeader);
    ogg_stream_packetin(&enc.stream, &codebooks);
    // The headers end on a page of their own, as decoders expect.
    ogg_page page;
    while (ogg_stream_flush(&enc.stream, &page) != 0) append(out, page);

    std::int64_t over = 0;
    const std::int64_t frames = clip.frames();
    const auto channels = static_cast<std::size_t>(clip.channels);
    for (std::int64_t at = 0; at < frames; at += kBlockFrames) {
        const int n = static_cast<int>(std::min(kBlockFrames, frames - at));
        float** planes = vorbis_analysis_buffer(&enc.dsp, n);
        const float* src = clip.samples.data() + static_cast<std::size_t>(at) * channels;
        for (int i = 0; i < n; ++i)
            for (std::size_t c = 0; c < channels; ++c) {
                float s = src[static_cast<std::size_t>(i) * channels + c];
                if (s != s) s = 0.0f;  // NaN
                if (s > 1.0f || s < -1.0f) {
                    s = std::clamp(s, -1.0f, 1.0f);
                    ++over;
                }
                planes[c][i] = s;
            }
        vorbis_analysis_wrote(&enc.dsp, n);
        enc.drain(out);
    }
    vorbis_analysis_wrote(&enc.dsp, 0);  // the end of the stream: its last page carries the exact length
    enc.drain(out);
    while (ogg_stream_flush(&enc.stream, &page) != 0) append(out, page);
    if (clipped) *clipped = over;
    return out;
}

}  // namespace hl::synth
