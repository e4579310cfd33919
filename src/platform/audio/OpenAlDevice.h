#pragma once
// Plays voices through OpenAL Soft. The voices keep their own clocks; this
// device only mirrors them onto OpenAL sources, so what the game sees does
// not depend on the sound card's timing. Effects play from one buffer each;
// streamed clips (the music) from a few small ones refilled as they play.
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace hl {

class OpenAlDevice final : public AudioDevice {
public:
    // Null when no output opens; whyNot then says what failed.
    static std::unique_ptr<OpenAlDevice> tryOpen(const std::string& deviceName, std::string* whyNot);
    ~OpenAlDevice() override;

    const char* name() const override { return "openal"; }
    bool isAudible() const override { return true; }
    const std::string& outputName() const;
    std::size_t outputSourceCount() const;  // OpenAL sources in use, for tests
    // Bytes of samples in OpenAL buffers: every effect heard so far, whole,
    // and for each streamed clip playing only its few queued buffers.
    std::size_t outputBufferBytes() const;
    // Seconds into its clip the output is sounding for the voice; negative
    // when the voice's clip has no source (stopped, paused, silent).
    double outputTime(const AudioVoice& voice) const;

protected:
    void render(const std::vector<const AudioVoice*>& voices, const std::vector<std::uint32_t>& released) override;

private:
    struct Impl;
    explicit OpenAlDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace hl
