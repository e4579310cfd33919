/*
 * Once per render, brings OpenAL sources in line with the voices: a voice has one main source for
 * its clip and one more for each one-shot. A change in the voice's transport revision restarts the
 * main source from the voice's clock; otherwise a stream is topped up and changed settings are
 * sent. Whole clips share one cached buffer per clip id, dropped when the clip is gone, while
 * streamed clips bring their own buffers. Sources come from acquireSource and return to a free
 * list. The context must be current before any source or buffer is touched, so the entry points
 * set it first.
 */
#include "platform/audio/OpenAlDevice.h"

#include <algorithm>
#include <map>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/audio/detail/OpenAlStream.h"
#include "platform/core/Log.h"

namespace hl {
namespace {

// OpenAL rejects a zero pitch; a stopped-clock voice is simply held very slow.
constexpr float kMinOutputPitch = 1.0f / 1024.0f;

// The weak pointer keeps the cache from holding a clip alive; once it expires, sweepBuffers
// deletes the buffer.
struct BufferEntry {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
    std::size_t bytes = 0;
};

// A source and, for a streamed clip, the stream that feeds it. The stream's
// buffers go only after the source has let go of them.
struct SourceOutput {
    // A plain OpenAL name with no destructor behind it: pass the output to release before dropping
    // it, or the source is lost to the free list.
    ALuint source = 0;
    std::unique_ptr<OpenAlStream> stream;
};

// Remembers what was last sent to OpenAL, so unchanged settings are not sent again. The starting
// values of -1 match no real setting and force a first send.
struct VoiceOutput {
    SourceOutput main;
    // Zero means nothing is attached; outputTime then answers -1 and syncMain stops before setting
    // gain or pitch.
    std::uint64_t mainClipId = 0;  // clip whose buffer or stream is attached to main
    // Starts at the largest 64-bit value so a new entry differs from the voice's revision and its
    // first render counts as a transport change.
    std::uint64_t revision = ~std::uint64_t{0};
    float gain = -1.0f;
    float pitch = -1.0f;
    int looping = -1;
    std::map<std::uint64_t, SourceOutput> shots;  // by one-shot serial
};

}  // namespace

struct OpenAlDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string outputName;
    bool floatBuffers = false;
    bool warnedNoSources = false;
    bool warnedAlError = false;
    std::vector<ALuint> freeSources;
    // Counts sources handed out, not the idle ones waiting in freeSources.
    std::size_t sourcesInUse = 0;
    std::map<std::uint64_t, BufferEntry> buffers;  // by clip id
    std::map<std::uint32_t, VoiceOutput> voices;   // by voice id

    // The order matters. Releasing voices moves their sources to freeSources and deletes stream
    // buffers while the context is current. Sources go before the cached buffers, because OpenAL
    // refuses to delete a buffer still attached to one. The context is made not current before it
    // is destroyed, and the device closes last because it cannot close while a context exists.
    // After a failed tryOpen, whichever of the two was never made is skipped.
    ~Impl() {
        if (context) {
            alcMakeContextCurrent(context);
            for (auto& [id, out] : voices) releaseVoice(out);
            if (!freeSources.empty()) alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
            for (auto& [id, entry] : buffers) alDeleteBuffers(1, &entry.buffer);
            buffers.clear();
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Prefers an idle source and generates a new one when none is waiting. Zero means failure, and
    // callers must check for it.
    ALuint acquireSource() {
        if (!freeSources.empty()) {
            ALuint s = freeSources.back();
            freeSources.pop_back();
            ++sourcesInUse;
            return s;
        }
        // Clears any older error, so the check below speaks for alGenSources alone.
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) {
            // OpenAL has a fixed number of sources; past it sounds are skipped
            // (their clocks and reports still run), said once per device.
            if (!warnedNoSources) Log::warning("audio: OpenAL has no free source; extra sounds are not heard");
            warnedNoSources = true;
            return 0;
        }
        ++sourcesInUse;
        return s;
    }

    // Takes the caller's variable by reference and zeroes it, so releasing the same output twice
    // does not put one source in the free list twice.
    void releaseSource(ALuint& s) {
        if (!s) return;
        alSourceStop(s);
        // Detaching must follow the stop, since a playing source refuses a buffer change. It also
        // lets the buffer be deleted while the source sits idle.
        alSourcei(s, AL_BUFFER, 0);
        alSourcef(s, AL_SEC_OFFSET, 0.0f);
        freeSources.push_back(s);
        --sourcesInUse;
        s = 0;
    }

    void release(SourceOutput& out) {
        releaseSource(out.source);
        out.stream.reset();
    }

    void releaseVoice(VoiceOutput& out) {
        release(out.main);
        for (auto& [serial, s] : out.shots) release(s);
        out.shots.clear();
    }

    // Attaches a clip to a source from `seconds` on: its whole buffer, or a
    // stream (reused when it already streams that clip). False: nothing to play.
    bool attach(SourceOutput& out, const std::shared_ptr<const AudioClip>& clip, double seconds, bool loop) {
        if (!clip->streamed()) {
            // The source still holds this stream's queue; it must let go before the stream deletes
            // its buffers and before a whole buffer can be attached.
            if (out.stream) {
                alSourceStop(out.source);
                alSourcei(out.source, AL_BUFFER, 0);
                out.stream.reset();
            }
            ALuint buffer = bufferFor(clip);
            if (!buffer) return false;
            alSourcei(out.source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcef(out.source, AL_SEC_OFFSET, static_cast<float>(seconds));
            return true;
        }
        // Clips are compared by address. The same clip keeps its decoder and buffers, and start
        // below merely seeks; another clip needs a new stream.
        if (out.stream && &out.stream->clip() != clip.get()) {
            alSourceStop(out.source);
            alSourcei(out.source, AL_BUFFER, 0);
            out.stream.reset();
        }
        if (!out.stream) out.stream = OpenAlStream::open(clip, floatBuffers);
        return out.stream && out.stream->start(out.source, seconds, loop);
    }

    // Uploads a clip once and answers later calls from the cache. Zero means there is no clip, it
    // is empty or OpenAL refused it; a refusal is not cached, so the next call tries again.
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->empty()) return 0;
        if (auto it = buffers.find(clip->id()); it != buffers.end()) return it->second.buffer;
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        const bool stereo = clip->channels() == 2;
        // Float samples go up unchanged when the output takes them; otherwise the clip is
        // converted to 16 bits, which OpenAL supports without an extension.
        if (clip->format() == AudioClip::Format::Float32 && floatBuffers) {
            auto data = clip->floatSamples();
            alBufferData(b, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, data.data(),
                         static_cast<ALsizei>(data.size_bytes()), clip->sampleRate());
        } else {
            auto data = clip->toInt16();
            alBufferData(b, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                         static_cast<ALsizei>(data.size() * sizeof(std::int16_t)), clip->sampleRate());
        }
        if (alGetError() != AL_NO_ERROR) {
            Log::warning("audio: OpenAL refused the samples of clip '{}'", clip->name());
            alDeleteBuffers(1, &b);
            return 0;
        }
        // The size is read back from OpenAL, so outputBufferBytes counts what it reports as
        // stored. A negative answer becomes 0 before the cast to an unsigned type.
        ALint bytes = 0;
        alGetBufferi(b, AL_SIZE, &bytes);
        buffers.emplace(clip->id(), BufferEntry{clip, b, static_cast<std::size_t>(std::max(bytes, 0))});
        return b;
    }

    static void setGainAndPitch(ALuint s, float gain, float pitch) {
        alSourcef(s, AL_GAIN, gain);
        // A pitch of 0 is sent as 1/1024, at which one second of sound would last 1024 seconds.
        alSourcef(s, AL_PITCH, std::max(pitch, kMinOutputPitch));
    }

    // Works in three stages: top up a running stream, restart or release the source when the
    // transport changed, then send the settings that differ. Starting the source comes last.
    void syncMain(const AudioVoice& voice, VoiceOutput& out, bool transportChanged) {
        const auto& clip = voice.clip();
        // A one-time clip sought to its very end has nothing left to sound; it ends at the next update.
        const bool wanted = voice.isClipActive() && clip && !clip->empty() && voice.time() < clip->length();
        if (!transportChanged && out.main.stream && out.mainClipId) {
            switch (out.main.stream->pump(out.main.source, voice.loop())) {
                // Treated like a transport change, so the restart below seeks the stream to the
                // voice's current time.
                case OpenAlStream::State::Starved: transportChanged = true; break;  // back in step with the clock
                case OpenAlStream::State::Failed:
                    // With the source gone and mainClipId at 0, later renders leave this clip
                    // silent until the transport changes.
                    release(out.main);
                    out.mainClipId = 0;
                    return;
                default: break;
            }
        }
        if (transportChanged) {
            // Restart from the voice's own clock; a silent voice gives its
            // source back, so only sounding voices hold OpenAL's few sources.
            out.mainClipId = 0;
            if (!wanted || voice.isPaused()) {
                release(out.main);
            } else {
                if (out.main.source) {
                    alSourceStop(out.main.source);
                    // A stream is left alone here because its own start empties the queue, or
                    // attach does when the clip differs.
                    if (!out.main.stream) alSourcei(out.main.source, AL_BUFFER, 0);
                }
                if (!out.main.source) out.main.source = acquireSource();
                if (out.main.source && attach(out.main, clip, voice.time(), voice.loop())) {
                    out.mainClipId = clip->id();
                    // The source may come from the free list with another sound's settings on it,
                    // so the remembered values are spoiled to make the code below send all three.
                    out.gain = out.pitch = -1.0f;
                    out.looping = -1;
                } else {
                    release(out.main);
                }
            }
        }
        const ALuint source = out.main.source;
        if (!source || !out.mainClipId) return;
        const float gain = voice.effectiveGain();
        // Exact float comparison is enough, as the question is whether the value differs from the
        // one last sent.
        if (gain != out.gain || voice.pitch() != out.pitch) {
            setGainAndPitch(source, gain, voice.pitch());
            out.gain = gain;
            out.pitch = voice.pitch();
        }
        // A stream loops in its decoder; only a whole buffer loops in OpenAL.
        const int looping = voice.loop() && !out.main.stream ? 1 : 0;
        if (looping != out.looping) {
            alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
            out.looping = looping;
        }
        // Playing comes after gain, pitch and looping are set, so the sound does not begin with
        // settings left over from the source's previous use.
        if (transportChanged) alSourcePlay(source);
    }

    // Moves shots the voice still lists from out.shots into kept, starts new ones, and releases
    // what is left over. With shots 5 and 6 held and 6 and 7 listed, 6 moves across, 7 gets a
    // source and 5 is released.
    void syncShots(const AudioVoice& voice, VoiceOutput& out, bool transportChanged) {
        const float gain = voice.effectiveGain();
        std::map<std::uint64_t, SourceOutput> kept;
        for (const auto& shot : voice.oneShots()) {
            auto it = out.shots.find(shot.serial);
            if (it == out.shots.end()) {
                if (shot.clip->empty()) continue;
                SourceOutput s;
                s.source = acquireSource();
                // A shot that gets no source is not kept, so the next render tries again from the
                // position the shot has reached by then.
                if (!s.source || !attach(s, shot.clip, shot.position, false)) {
                    release(s);
                    continue;
                }
                // A reused source may still be set to loop from an earlier main clip, because
                // releaseSource does not reset that.
                alSourcei(s.source, AL_LOOPING, AL_FALSE);
                setGainAndPitch(s.source, gain * shot.volumeScale, voice.pitch());
                if (!voice.isPaused()) alSourcePlay(s.source);
                kept.emplace(shot.serial, std::move(s));
                continue;
            }
            SourceOutput s = std::move(it->second);
            out.shots.erase(it);
            if (s.stream && !voice.isPaused()) {
                const auto state = s.stream->pump(s.source, false);
                if (state == OpenAlStream::State::Failed) {
                    release(s);
                    continue;
                }
                if (state == OpenAlStream::State::Starved && s.stream->start(s.source, shot.position, false))
                    alSourcePlay(s.source);
            }
            // Unlike the main source, shots keep no remembered values, so these are sent at each
            // render.
            setGainAndPitch(s.source, gain * shot.volumeScale, voice.pitch());
            if (transportChanged) {
                if (voice.isPaused()) {
                    alSourcePause(s.source);
                } else {
                    ALint state = 0;
                    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
                    // alSourcePlay on a source that is playing or has played out starts it again
                    // from the beginning, so those states are left alone.
                    if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(s.source);
                }
            }
            kept.emplace(shot.serial, std::move(s));
        }
        for (auto& [serial, s] : out.shots) release(s);  // ended or stopped
        out.shots = std::move(kept);
    }

    // A cached buffer counts once however many sources play it; each stream adds its own.
    std::size_t bufferBytes() const {
        std::size_t total = 0;
        for (const auto& [id, entry] : buffers) total += entry.bytes;
        for (const auto& [id, out] : voices) {
            if (out.main.stream) total += out.main.stream->bufferBytes();
            for (const auto& [serial, s] : out.shots)
                if (s.stream) total += s.stream->bufferBytes();
        }
        return total;
    }

    // Runs over the cache and deletes buffers whose clip no longer exists.
    void sweepBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (!it->second.clip.expired()) {
                ++it;
                continue;
            }
            for (auto& [id, out] : voices) {
                // Main sources still holding the buffer must let go first, or OpenAL refuses to
                // delete it. Streamed outputs are passed over because they do not use the cache.
                if (out.main.source && !out.main.stream && out.mainClipId == it->first) {
                    alSourceStop(out.main.source);
                    alSourcei(out.main.source, AL_BUFFER, 0);
                    out.mainClipId = 0;
                }
            }
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers.erase(it);
        }
    }
};

// On failure the early returns destroy impl, whose destructor closes whatever was opened so far.
std::unique_ptr<OpenAlDevice> OpenAlDevice::tryOpen(const std::string& deviceName, std::string* whyNot) {
    auto impl = std::make_unique<Impl>();
    // A null name asks OpenAL for its default output.
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!impl->device) {
        if (whyNot) *whyNot = deviceName.empty() ? "OpenAL found no default output" : "OpenAL could not open '" + deviceName + "'";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    // The context must be current before the AL_EXT_FLOAT32 query and the listener call below,
    // which act on the current context.
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        if (whyNot) *whyNot = "OpenAL could not create a context";
        return nullptr;
    }
    const ALCchar* spec = nullptr;
    if (alcIsExtensionPresent(impl->device, "ALC_ENUMERATE_ALL_EXT"))
        spec = alcGetString(impl->device, ALC_ALL_DEVICES_SPECIFIER);
    if (!spec) spec = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->outputName = spec ? spec : "";
    impl->floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    // The listener stays at 1: the listener volume is folded into every
    // source's gain, the same sum the silent device reports.
    alListenerf(AL_GAIN, 1.0f);
    Log::info("audio: playing through OpenAL output '{}'", impl->outputName);
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(impl)));
}

OpenAlDevice::OpenAlDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defaulted here, where Impl is complete; unique_ptr cannot delete an incomplete type.
OpenAlDevice::~OpenAlDevice() = default;

const std::string& OpenAlDevice::outputName() const { return impl_->outputName; }

std::size_t OpenAlDevice::outputSourceCount() const { return impl_->sourcesInUse; }

std::size_t OpenAlDevice::outputBufferBytes() const { return impl_->bufferBytes(); }

double OpenAlDevice::outputTime(const AudioVoice& voice) const {
    auto it = impl_->voices.find(voice.id());
    if (it == impl_->voices.end() || !it->second.main.source || !it->second.mainClipId) return -1.0;
    alcMakeContextCurrent(impl_->context);
    const SourceOutput& out = it->second.main;
    // For a queue, the source's own offset does not tell the place in the clip, so the stream
    // works it out.
    if (out.stream) return out.stream->playedSeconds(out.source);
    ALfloat seconds = 0.0f;
    alGetSourcef(out.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlDevice::render(const std::vector<const AudioVoice*>& voices, const std::vector<std::uint32_t>& released) {
    alcMakeContextCurrent(impl_->context);
    alGetError();
    // Released voices go first, so their sources are free again before new sounds ask for one.
    for (auto id : released) {
        if (auto it = impl_->voices.find(id); it != impl_->voices.end()) {
            impl_->releaseVoice(it->second);
            impl_->voices.erase(it);
        }
    }
    for (const AudioVoice* voice : voices) {
        // The first render of a voice creates its entry here.
        auto& out = impl_->voices[voice->id()];
        const bool transportChanged = out.revision != voice->transportRevision();
        out.revision = voice->transportRevision();
        impl_->syncMain(*voice, out, transportChanged);
        impl_->syncShots(*voice, out, transportChanged);
    }
    // Comes after the sync, when sources moved to other clips have already let go of their old
    // buffers.
    impl_->sweepBuffers();
    if (ALenum err = alGetError(); err != AL_NO_ERROR && !impl_->warnedAlError) {
        // Once per device: a fault here repeats every frame and would flood the log.
        const ALchar* text = alGetString(err);
        Log::warning("audio: OpenAL reported an error while playing: {}", text ? text : "unknown");
        impl_->warnedAlError = true;
    }
}

}  // namespace hl
