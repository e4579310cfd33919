#pragma once
// A device with no output: voices still run their clocks and report what
// they play, so the game and its tests behave as with a sound card.
#include "platform/audio/AudioDevice.h"

namespace hl {

class SilentDevice final : public AudioDevice {
public:
    const char* name() const override { return "silent"; }
    bool isAudible() const override { return false; }

protected:
    void render(const std::vector<const AudioVoice*>&, const std::vector<std::uint32_t>&) override {}
};

}  // namespace hl
