#pragma once
// A sound: an effect held fully decoded in memory, or a piece of music
// (Ogg Vorbis) that keeps only its shape and the file it streams from as it
// plays (AudioStream). Clips are shared between sources (a jump sound plays
// on many voices at once) and never change once made, except that a streamed
// clip whose file turns out damaged goes silent for good.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hl {

class AudioClip {
public:
    enum class Format { Int16, Float32 };

    // Decodes a WAV file, or reads the headers of an Ogg Vorbis one, which then
    // streams. A missing or broken file (an Ogg one cut short too) writes one
    // log line naming it and gives an empty clip: the game goes on silently.
    // The clip is named after the file stem unless a name is given.
    static std::shared_ptr<const AudioClip> loadFile(const std::string& path, std::string name = {});
    // An empty clip that stands in for a sound that could not be had.
    static std::shared_ptr<const AudioClip> silent(std::string name);

    // Interleaved samples; 1 or 2 channels. Bad shapes log and give an empty clip.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    // Unique for the program's life, so caches never mistake a new clip for a freed one.
    std::uint64_t id() const { return id_; }
    Format format() const { return format_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::int64_t frames() const { return frames_; }
    double length() const;  // seconds
    bool empty() const { return frames_ == 0; }

    // Streamed: no samples here; AudioStream decodes them from streamPath().
    bool streamed() const { return stream_ != nullptr; }
    const std::string& streamPath() const;
    // Decoded samples this clip holds in memory (0 when streamed).
    std::size_t sampleBytes() const { return int16_.size() * sizeof(std::int16_t) + float_.size() * sizeof(float); }
    // A streamed clip found damaged while decoding; it plays silent from then on.
    bool damaged() const { return stream_ && stream_->damaged.load(); }
    // True only for the first caller, the one that says so in the log.
    bool markDamaged() const { return stream_ && !stream_->damaged.exchange(true); }

    std::span<const std::int16_t> int16Samples() const { return int16_; }
    std::span<const float> floatSamples() const { return float_; }
    // The samples as 16-bit, whatever the stored format (for outputs without float support).
    std::vector<std::int16_t> toInt16() const;

private:
    struct StreamSource {
        std::string path;
        std::atomic<bool> damaged{false};
    };

    AudioClip(std::string name);
    bool checkShape(std::size_t sampleCount);
    static std::shared_ptr<const AudioClip> loadOgg(const std::string& path, std::string name);

    std::string name_;
    std::uint64_t id_;
    Format format_ = Format::Int16;
    int sampleRate_ = 44100;
    int channels_ = 1;
    std::int64_t frames_ = 0;
    std::vector<std::int16_t> int16_;
    std::vector<float> float_;
    std::shared_ptr<StreamSource> stream_;
};

}  // namespace hl
