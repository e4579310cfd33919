/*
 * Builds clips from files or from samples in memory. loadFile looks at the first four bytes: an
 * Ogg file has only its header read and keeps its path for streaming, while other files are
 * decoded whole through libsndfile and passed to a public constructor, which checks their shape. A
 * file that cannot be used is logged and becomes an empty clip, so callers get a clip to hold
 * rather than a null pointer.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <sndfile.h>

#include "platform/audio/AudioStream.h"
#include "platform/core/Log.h"

namespace hl {
namespace {

// Atomic, so clips made on different threads still get different ids. Counting starts at 1, which
// leaves 0 free of any clip.
std::uint64_t nextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

// Formats at or below 16 bits stay 16-bit; everything richer (Vorbis, float,
// 24/32-bit PCM) decodes to float so nothing is lost before the mixer.
bool decodesToInt16(int sfFormat) {
    // The mask drops the container type, so the same encoding is treated alike whatever kind of
    // file holds it.
    switch (sfFormat & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_ULAW:
        case SF_FORMAT_ALAW:
        case SF_FORMAT_IMA_ADPCM:
        case SF_FORMAT_MS_ADPCM:
        case SF_FORMAT_GSM610: return true;
        default: return false;
    }
}

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

// Reads in blocks rather than trusting the header's frame count, so a file
// that lies about its length neither over-allocates nor reads past its data.
template <class T, class ReadFn>
std::vector<T> readAll(SNDFILE* file, const SF_INFO& info, ReadFn read) {
    // libsndfile counts in frames, one sample per channel, while the vectors count single samples;
    // hence the factors of info.channels.
    constexpr sf_count_t kBlockFrames = 16384;
    std::vector<T> out;
    // Limits only the memory reserved up front, to 16777216 frames, about 380 s at 44100 Hz. A
    // longer file still loads whole, as the vector grows, and a negative count reserves nothing.
    const auto expected = std::clamp<sf_count_t>(info.frames, 0, sf_count_t{1} << 24);
    out.reserve(static_cast<std::size_t>(expected * info.channels));
    std::vector<T> block(static_cast<std::size_t>(kBlockFrames * info.channels));
    for (;;) {
        sf_count_t got = read(file, block.data(), kBlockFrames);
        if (got <= 0) break;
        out.insert(out.end(), block.begin(), block.begin() + got * info.channels);
        // A short block means the end. A file of 40000 frames comes as 16384, 16384 and 7232, and
        // the loop stops there.
        if (got < kBlockFrames) break;
    }
    return out;
}

// A file that is missing or shorter than four bytes gives false, which leaves it to sf_open in
// loadFile to report the reason.
bool startsLikeOgg(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, sizeof magic) && std::string_view(magic, sizeof magic) == "OggS";
}

}  // namespace

// Leaves the default shape, 44100 Hz mono with 0 frames, which is what an empty clip is.
AudioClip::AudioClip(std::string name) : name_(std::move(name)), id_(nextClipId()) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : AudioClip(std::move(name)) {
    sampleRate_ = sampleRate;
    channels_ = channels;
    format_ = Format::Int16;
    // checkShape reads the rate and channels set above, so it must come after them. When it
    // refuses, the samples are dropped and the clip stays empty.
    if (checkShape(samples.size())) int16_ = std::move(samples);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : AudioClip(std::move(name)) {
    sampleRate_ = sampleRate;
    channels_ = channels;
    format_ = Format::Float32;
    if (checkShape(samples.size())) float_ = std::move(samples);
}

// A refused shape is replaced by 44100 Hz mono, so length() does not divide by zero. Otherwise
// this sets frames_, rounding down: 5 stereo samples make 2 frames. The odd sample stays in the
// vector, so go by frames() for the playable length.
bool AudioClip::checkShape(std::size_t sampleCount) {
    if (sampleRate_ <= 0 || (channels_ != 1 && channels_ != 2)) {
        Log::error("audio: clip '{}' has {} channels at {} Hz; only mono or stereo at a positive rate plays", name_,
                   channels_, sampleRate_);
        sampleRate_ = 44100;
        channels_ = 1;
        return false;
    }
    // A trailing partial frame cannot be played; drop it rather than misalign stereo.
    frames_ = static_cast<std::int64_t>(sampleCount / static_cast<std::size_t>(channels_));
    return true;
}

std::shared_ptr<const AudioClip> AudioClip::silent(std::string name) {
    // The constructor is private, which make_shared cannot reach, so new is used here.
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name)));
}

const std::string& AudioClip::streamPath() const {
    // A static string, because the function returns a reference that must outlive the call.
    static const std::string none;
    return stream_ ? stream_->path : none;
}

std::shared_ptr<const AudioClip> AudioClip::loadOgg(const std::string& path, std::string name) {
    std::string whyNot;
    const auto header = AudioStream::readHeader(path, &whyNot);
    if (!header) {
        Log::warning("audio: sound file '{}' cannot play: {}", path, whyNot);
        return silent(std::move(name));
    }
    if (header->frames == 0) {
        Log::warning("audio: sound file '{}' holds no samples", path);
        return silent(std::move(name));
    }
    // Filled in through a non-const pointer, then handed out as const. The shape comes from the
    // header alone, so length() works though no samples are in memory.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    clip->format_ = Format::Float32;
    clip->sampleRate_ = header->sampleRate;
    clip->channels_ = header->channels;
    clip->frames_ = header->frames;
    // Held by pointer so that markDamaged, a const method, can still set the flag on a clip that
    // is shared as const.
    clip->stream_ = std::make_shared<StreamSource>();
    clip->stream_->path = path;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::loadFile(const std::string& path, std::string name) {
    // "sounds/jump.wav" is named "jump".
    if (name.empty()) name = std::filesystem::path(path).stem().string();
    // Told apart by their first bytes, not their names: Ogg Vorbis streams.
    if (startsLikeOgg(path)) return loadOgg(path, std::move(name));

    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        // With no handle to ask, a null argument gives the error of the failed open.
        Log::warning("audio: cannot read sound file '{}': {}", path, sf_strerror(nullptr));
        return silent(std::move(name));
    }
    // Checked before reading, since the channel count sizes readAll's buffers, and here the log
    // can name the file's path.
    if (info.channels != 1 && info.channels != 2) {
        Log::warning("audio: sound file '{}' has {} channels; only mono or stereo plays", path, info.channels);
        return silent(std::move(name));
    }
    if (info.samplerate <= 0) {
        Log::warning("audio: sound file '{}' has sample rate {}", path, info.samplerate);
        return silent(std::move(name));
    }

    std::shared_ptr<AudioClip> clip;
    if (decodesToInt16(info.format)) {
        // libsndfile converts while reading, so the file's own encoding need not match the type
        // asked for.
        auto samples = readAll<std::int16_t>(file.get(), info, sf_readf_short);
        clip = std::make_shared<AudioClip>(std::move(name), info.samplerate, info.channels, std::move(samples));
    } else {
        auto samples = readAll<float>(file.get(), info, sf_readf_float);
        clip = std::make_shared<AudioClip>(std::move(name), info.samplerate, info.channels, std::move(samples));
    }
    // Checked first, so a file that yields nothing gets this one message even if reading also
    // failed. If samples were read before an error, the clip keeps them and plays that far.
    if (clip->empty()) {
        // A header with no samples behind it: a cut-off copy more often than a deliberate silence.
        Log::warning("audio: sound file '{}' holds no samples", path);
    } else if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        Log::warning("audio: sound file '{}' is damaged after {:.3f} s: {}; playing what was read", path,
                     clip->length(), sf_strerror(file.get()));
    }
    return clip;
}

// 22050 frames at 44100 Hz give 0.5; an empty clip gives 0.
double AudioClip::length() const { return static_cast<double>(frames_) / static_cast<double>(sampleRate_); }

// A streamed clip has no samples here and gives an empty vector.
std::vector<std::int16_t> AudioClip::toInt16() const {
    if (format_ == Format::Int16) return int16_;
    std::vector<std::int16_t> out(float_.size());
    std::transform(float_.begin(), float_.end(), out.begin(), [](float s) {
        if (!(s == s)) return std::int16_t{0};  // NaN
        // Clamping comes before scaling, or a loud sample would overflow 16 bits: 1.5 becomes
        // 32767. Scaling by 32767 on both sides keeps it symmetric, so -1.0 becomes -32767. NaN is
        // caught above because clamp would let it through to lround, which has no defined result
        // for it.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

}  // namespace hl
