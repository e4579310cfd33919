#pragma once
// Decodes a streamed clip (Ogg Vorbis: the music) a piece at a time, so a
// playing piece holds only what its output has queued, never the whole song.
// Every stream of a clip decodes the same samples at the same frame, whatever
// piece sizes it is read in or where it was moved to.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

namespace hl {

class AudioStream {
public:
    struct Header {
        int sampleRate = 0;
        int channels = 0;
        std::int64_t frames = 0;
    };

    // The shape of an Ogg Vorbis file from its headers and its last page,
    // without decoding any sound. Nothing, and the reason in whyNot, when
    // the file is not one whole Vorbis stream: damaged, cut short, chained.
    static std::optional<Header> readHeader(const std::string& path, std::string* whyNot);

    // Null for a clip that does not stream, or whose file was found damaged.
    static std::unique_ptr<AudioStream> open(std::shared_ptr<const AudioClip> clip);

    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    const AudioClip& clip() const { return *clip_; }
    const std::shared_ptr<const AudioClip>& sharedClip() const { return clip_; }

    // The next frame read, 0..frames.
    std::int64_t position() const { return position_; }
    void seek(std::int64_t frame);

    // Fills `out` (interleaved float, whole frames) from the position on; a
    // looping read comes round to the clip's start at its end. Gives fewer
    // frames than fit only at the end of a one-time read, or when the file
    // turns out damaged: then one log line names it, and the clip stays
    // silent from then on, in this stream and every later one.
    std::size_t read(std::span<float> out, bool loop);
    bool failed() const { return failed_; }

private:
    struct Decoder;
    AudioStream(std::shared_ptr<const AudioClip> clip, std::unique_ptr<Decoder> decoder);
    void fail(const std::string& what);

    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<Decoder> decoder_;
    std::int64_t position_ = 0;
    bool decoderAtPosition_ = true;
    bool failed_ = false;
};

}  // namespace hl
