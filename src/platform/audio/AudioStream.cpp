#include "platform/audio/AudioStream.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include "platform/core/Log.h"

namespace hl {
namespace {

// No Ogg page is longer than this (a 27-byte header, 255 lacing values, 255 × 255 bytes).
constexpr long kMaxPageBytes = 27 + 255 + 255 * 255;
// Frames asked of the decoder at once; it hands back at most one packet's worth anyway.
constexpr int kDecodeFrames = 4096;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A whole stream ends on a complete page marked as the last one; a copy cut
// short (an interrupted download, a full disk) does not. The page's checksum
// is checked on the way, so a damaged last page counts as cut short too.
bool endsOnLastPage(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(f);
    if (size <= 0) return false;
    const long from = std::max(0L, size - kMaxPageBytes);
    if (std::fseek(f, from, SEEK_SET) != 0) return false;
    const auto tailBytes = static_cast<std::size_t>(size - from);

    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(tailBytes));
    const bool readAll = buffer && std::fread(buffer, 1, tailBytes, f) == tailBytes;
    bool lastPageEndsFile = false;
    if (readAll) {
        ogg_sync_wrote(&sync, static_cast<long>(tailBytes));
        std::size_t at = 0;
        ogg_page page;
        for (;;) {
            const long step = ogg_sync_pageseek(&sync, &page);
            if (step == 0) break;  // the rest is not a whole page
            at += static_cast<std::size_t>(step > 0 ? step : -step);
            if (step > 0) lastPageEndsFile = at == tailBytes && ogg_page_eos(&page) != 0;
        }
    }
    ogg_sync_clear(&sync);
    return lastPageEndsFile;
}

}  // namespace

struct AudioStream::Decoder {
    OggVorbis_File file{};
    bool open = false;

    ~Decoder() {
        if (open) ov_clear(&file);
    }

    // Takes the file over (ov_clear closes it), also when opening fails.
    int openFrom(File f) {
        std::FILE* raw = f.release();
        const int result = ov_open_callbacks(raw, &file, nullptr, 0, OV_CALLBACKS_DEFAULT);
        if (result == 0) open = true;
        else std::fclose(raw);  // a failed open leaves the file to its caller
        return result;
    }
};

std::optional<AudioStream::Header> AudioStream::readHeader(const std::string& path, std::string* whyNot) {
    auto refuse = [&](std::string why) {
        if (whyNot) *whyNot = std::move(why);
        return std::nullopt;
    };
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return refuse("cannot open it");
    if (!endsOnLastPage(f.get())) return refuse("it is cut short or its last page is damaged");
    std::rewind(f.get());

    Decoder d;
    if (d.openFrom(std::move(f)) != 0) return refuse("it is not a readable Ogg Vorbis stream");
    if (ov_streams(&d.file) != 1) return refuse("it chains several streams; only one plays");
    const vorbis_info* info = ov_info(&d.file, 0);
    const ogg_int64_t frames = ov_pcm_total(&d.file, 0);
    if (!info || frames < 0) return refuse("its length cannot be read");
    if (info->channels != 1 && info->channels != 2)
        return refuse(std::to_string(info->channels) + " channels; only mono or stereo plays");
    if (info->rate <= 0) return refuse("sample rate " + std::to_string(info->rate));
    return Header{static_cast<int>(info->rate), info->channels, static_cast<std::int64_t>(frames)};
}

std::unique_ptr<AudioStream> AudioStream::open(std::shared_ptr<const AudioClip> clip) {
    if (!clip || !clip->streamed() || clip->damaged()) return nullptr;
    auto decoder = std::make_unique<Decoder>();
    File f(std::fopen(clip->streamPath().c_str(), "rb"));
    const bool opened = f && decoder->openFrom(std::move(f)) == 0;
    std::unique_ptr<AudioStream> stream(new AudioStream(std::move(clip), opened ? std::move(decoder) : nullptr));
    if (!opened) {
        // Read once at load, gone or changed since: silent, as any damage.
        stream->failed_ = true;
        if (stream->clip_->markDamaged())
            Log::warning("audio: sound file '{}' can no longer be opened; clip '{}' plays silent",
                         stream->clip_->streamPath(), stream->clip_->name());
        return nullptr;
    }
    return stream;
}

AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip, std::unique_ptr<Decoder> decoder)
    : clip_(std::move(clip)), decoder_(std::move(decoder)) {}

AudioStream::~AudioStream() = default;

void AudioStream::fail(const std::string& what) {
    failed_ = true;
    if (clip_->markDamaged())
        Log::warning("audio: sound file '{}' is damaged at {:.2f} s ({}); clip '{}' plays silent from here",
                     clip_->streamPath(), static_cast<double>(position_) / clip_->sampleRate(), what, clip_->name());
}

void AudioStream::seek(std::int64_t frame) {
    frame = std::clamp<std::int64_t>(frame, 0, clip_->frames());
    if (frame == position_) return;
    position_ = frame;
    decoderAtPosition_ = false;
}

std::size_t AudioStream::read(std::span<float> out, bool loop) {
    const auto channels = static_cast<std::size_t>(clip_->channels());
    const std::size_t wanted = out.size() / channels;
    const std::int64_t frames = clip_->frames();
    std::size_t done = 0;
    while (done < wanted && !failed_) {
        if (clip_->damaged()) {
            // Another stream of this clip found the damage first.
            failed_ = true;
            break;
        }
        if (position_ >= frames) {
            if (!loop || frames == 0) break;
            position_ = 0;
            decoderAtPosition_ = false;
        }
        if (!decoderAtPosition_) {
            if (ov_pcm_seek(&decoder_->file, position_) != 0) {
                fail("cannot seek in it");
                break;
            }
            decoderAtPosition_ = true;
        }
        const auto ask = static_cast<int>(
            std::min<std::int64_t>({static_cast<std::int64_t>(wanted - done), frames - position_, kDecodeFrames}));
        float** planes = nullptr;
        int link = 0;
        const long got = ov_read_float(&decoder_->file, &planes, ask, &link);
        if (got <= 0) {
            fail(got == 0 ? "it ends before its stated length" : got == OV_HOLE ? "a page is missing or corrupt"
                                                                                 : "a packet cannot be decoded");
            break;
        }
        float* to = out.data() + done * channels;
        for (long i = 0; i < got; ++i)
            for (std::size_t c = 0; c < channels; ++c) *to++ = planes[c][i];
        done += static_cast<std::size_t>(got);
        position_ += got;
    }
    return done;
}

}  // namespace hl
