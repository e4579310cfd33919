/*
 * Keeps one source supplied by decoding a clip piece by piece into at most kBufferCount buffers.
 * start empties the source, seeks the decoder and fills the queue; pump then takes back played
 * buffers, refills them and reports how the source stands. buffers_ and filled_ run in parallel by
 * index, while free_ and queued_ divide the same buffers by whether the source holds them. start
 * has to come before pump, and the same source must be passed to both.
 */
#include "platform/audio/detail/OpenAlStream.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <AL/alext.h>

namespace hl {

std::unique_ptr<OpenAlStream> OpenAlStream::open(std::shared_ptr<const AudioClip> clip, bool floatBuffers) {
    auto decoder = AudioStream::open(std::move(clip));
    if (!decoder) return nullptr;
    return std::unique_ptr<OpenAlStream>(new OpenAlStream(std::move(decoder), floatBuffers));
}

OpenAlStream::OpenAlStream(std::unique_ptr<AudioStream> decoder, bool floatBuffers)
    : decoder_(std::move(decoder)),
      floatBuffers_(floatBuffers),
      framesPerBuffer_(static_cast<std::size_t>(std::lround(kBufferSeconds * decoder_->clip().sampleRate()))) {
    pcm_.resize(framesPerBuffer_ * static_cast<std::size_t>(decoder_->clip().channels()));
    if (!floatBuffers_) pcm16_.resize(pcm_.size());
}

OpenAlStream::~OpenAlStream() {
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

// Decodes one buffer's worth, uploads it and records which frames it holds. It does not queue the
// buffer; queueFree does that.
bool OpenAlStream::fill(unsigned buffer, bool loop) {
    if (drained_ || decoder_->failed()) return false;
    const std::size_t frames = decoder_->read(pcm_, loop);
    if (frames < framesPerBuffer_ && !decoder_->failed()) drained_ = true;  // the end of a one-time clip
    if (frames == 0) return false;
    // The decoder stands after the read, so the start is found by going back. If a looped read of
    // 11025 frames begins at frame 95000 of a 100000-frame clip, it ends at 6025 and firstFrame is
    // -5000.
    const std::int64_t firstFrame = decoder_->position() - static_cast<std::int64_t>(frames);
    const AudioClip& clip = decoder_->clip();
    const std::size_t samples = frames * static_cast<std::size_t>(clip.channels());
    const bool stereo = clip.channels() == 2;
    std::size_t bytes = 0;
    if (floatBuffers_) {
        bytes = samples * sizeof(float);
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, pcm_.data(),
                     static_cast<ALsizei>(bytes), clip.sampleRate());
    } else {
        std::transform(pcm_.begin(), pcm_.begin() + static_cast<std::ptrdiff_t>(samples), pcm16_.begin(), [](float s) {
            // Clamping keeps the result inside 16 bits: 1.5 becomes 32767, where the bare product
            // of about 49150 would not fit.
            return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        bytes = samples * sizeof(std::int16_t);
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm16_.data(),
                     static_cast<ALsizei>(bytes), clip.sampleRate());
    }
    Filled& f = filledFor(buffer);
    // The upload replaces the buffer's old samples, so their size comes off the total before the
    // new size is added.
    bytes_ = bytes_ - f.bytes + bytes;
    // A read that came round the loop ends past the start; its first frame may be "negative".
    f = Filled{bytes, firstFrame, frames};
    return true;
}

// Adds the new buffer to buffers_ and filled_ together, so one index serves both. False at the
// limit or when OpenAL refuses.
bool OpenAlStream::makeBuffer() {
    if (static_cast<int>(buffers_.size()) >= kBufferCount) return false;
    ALuint b = 0;
    alGetError();
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return false;
    buffers_.push_back(b);
    filled_.push_back({});
    free_.push_back(b);
    return true;
}

void OpenAlStream::queueFree(unsigned source, bool loop) {
    for (;;) {
        // Buffers are made as they are first needed, so a short clip needs few.
        if (free_.empty() && (drained_ || !makeBuffer())) return;
        const unsigned b = free_.back();
        // The buffer stays in free_ until it is filled and queued, so a failed fill does not lose
        // it.
        if (!fill(b, loop)) return;
        alSourceQueueBuffers(source, 1, &b);
        free_.pop_back();
        queued_.push_back(b);
    }
}

bool OpenAlStream::start(unsigned source, double seconds, bool loop) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);  // a stopped source lets go of its whole queue
    alSourcei(source, AL_LOOPING, AL_FALSE);  // the decoder does the looping
    // The source has just dropped its queue, so every buffer made so far can be refilled.
    free_ = buffers_;
    queued_.clear();
    // Must be cleared before queueFree, as fill refuses to read once drained_ is set.
    drained_ = false;
    decoder_->seek(static_cast<std::int64_t>(std::floor(seconds * decoder_->clip().sampleRate())));
    queueFree(source, loop);
    // Asks OpenAL instead of queued_, which would also list a buffer that OpenAL declined to
    // queue.
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    return queued > 0;
}

OpenAlStream::State OpenAlStream::pump(unsigned source, bool loop) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source, 1, &b);
        free_.push_back(b);
        std::erase(queued_, b);
    }
    if (decoder_->failed()) return State::Failed;
    if (loop) drained_ = false;  // looping was turned on after a one-time read ran out
    queueFree(source, loop);
    // Checked again because the refill's own read may be what finds the damage.
    if (decoder_->failed()) return State::Failed;

    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL) return State::Playing;
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    // Stopped with sound still to come: it played everything before the refill came.
    return queued > 0 ? State::Starved : State::Finished;
}

// The buffer must be one that makeBuffer made; an unknown name would index past the end of
// filled_.
OpenAlStream::Filled& OpenAlStream::filledFor(unsigned buffer) {
    return filled_[static_cast<std::size_t>(std::find(buffers_.begin(), buffers_.end(), buffer) - buffers_.begin())];
}

double OpenAlStream::playedSeconds(unsigned source) const {
    // OpenAL counts the offset from the first buffer still queued, played or not.
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    auto into = static_cast<std::size_t>(std::max(offset, 0));
    const AudioClip& clip = decoder_->clip();
    // Stands as the answer when no queued buffer covers the offset, for instance when the queue is
    // empty.
    std::int64_t frame = decoder_->position();
    for (unsigned b : queued_) {
        const auto index = static_cast<std::size_t>(std::find(buffers_.begin(), buffers_.end(), b) - buffers_.begin());
        const Filled& f = filled_[index];
        // With buffers of 11025 frames, an offset of 12000 passes the first and lands 975 frames
        // into the second.
        if (into < f.frames) {
            frame = f.firstFrame + static_cast<std::int64_t>(into);
            break;
        }
        into -= f.frames;
    }
    // The remainder of a negative number is negative in C++, hence the added length: -5000 in a
    // 100000-frame clip becomes 95000.
    if (clip.frames() > 0) frame = ((frame % clip.frames()) + clip.frames()) % clip.frames();
    return static_cast<double>(frame) / clip.sampleRate();
}

}  // namespace hl
