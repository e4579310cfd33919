#pragma once
// One OpenAL source fed from a streamed clip: a few short buffers queued on
// the source and refilled from the decoder as the source plays them, looping
// round the clip's end without a gap. Needs the device's context current.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioStream.h"

namespace hl {

class OpenAlStream {
public:
    static constexpr int kBufferCount = 4;
    static constexpr double kBufferSeconds = 0.25;

    // Null when the clip cannot stream (not streamed, or found damaged).
    static std::unique_ptr<OpenAlStream> open(std::shared_ptr<const AudioClip> clip, bool floatBuffers);
    // The source must hold none of the buffers any more (stopped, AL_BUFFER 0).
    ~OpenAlStream();
    OpenAlStream(const OpenAlStream&) = delete;
    OpenAlStream& operator=(const OpenAlStream&) = delete;

    const AudioClip& clip() const { return decoder_->clip(); }

    // Stops the source, empties its queue and queues the clip from `seconds`
    // on; the caller plays it. False when nothing could be queued.
    bool start(unsigned source, double seconds, bool loop);

    enum class State {
        Playing,   // fed, or paused by the caller
        Finished,  // a one-time clip has played out
        Starved,   // the source ran dry before the clip's end (a long stall): start it again
        Failed,    // the file turned out damaged (logged): let the source go
    };
    // Once a frame: takes back the buffers the source has played and refills them.
    State pump(unsigned source, bool loop);

    // Bytes of samples handed to this stream's OpenAL buffers.
    std::size_t bufferBytes() const { return bytes_; }
    // Seconds into the clip the source is sounding now.
    double playedSeconds(unsigned source) const;

private:
    struct Filled {
        std::size_t bytes = 0;
        std::int64_t firstFrame = 0;  // the clip frame its first sample comes from
        std::size_t frames = 0;
    };

    OpenAlStream(std::unique_ptr<AudioStream> decoder, bool floatBuffers);
    bool makeBuffer();
    Filled& filledFor(unsigned buffer);
    bool fill(unsigned buffer, bool loop);  // false: nothing left to queue
    void queueFree(unsigned source, bool loop);

    std::unique_ptr<AudioStream> decoder_;
    bool floatBuffers_;
    std::size_t framesPerBuffer_;
    std::vector<unsigned> buffers_;      // every buffer made, up to kBufferCount
    std::vector<Filled> filled_;         // what each buffer holds, same order
    std::vector<unsigned> free_;         // not queued on the source
    std::vector<unsigned> queued_;       // on the source, oldest first
    std::vector<float> pcm_;
    std::vector<std::int16_t> pcm16_;
    std::size_t bytes_ = 0;
    bool drained_ = false;  // a one-time read reached the clip's end
};

}  // namespace hl
