/*
 * Picks an output and runs the once-a-frame pass over the voices. The device holds voices weakly,
 * so update first splits its entries into living and released ones, advances the living, passes
 * both lists to render, and moves the mixer's frame count on last.
 */
#include "platform/audio/AudioDevice.h"

#include <string>

#include "platform/audio/OpenAlDevice.h"
#include "platform/audio/SilentDevice.h"
#include "platform/core/Log.h"

namespace hl {

std::unique_ptr<AudioDevice> AudioDevice::open(const std::string& deviceName) {
    std::string whyNot;
    if (auto device = OpenAlDevice::tryOpen(deviceName, &whyNot)) return device;
    Log::info("audio: no sound device ({}); sounds will play silently", whyNot);
    return std::make_unique<SilentDevice>();
}

AudioDevice::AudioDevice() : mixer_(std::make_shared<AudioMixer>()) {}

AudioDevice::~AudioDevice() = default;

std::shared_ptr<AudioVoice> AudioDevice::createVoice(std::string group) {
    auto voice = std::make_shared<AudioVoice>(mixer_);
    voice->setGroup(std::move(group));
    // The id is stored beside the weak pointer because an expired pointer can no longer supply it,
    // and render needs it to drop that voice's output.
    voices_.push_back(Entry{voice->id(), voice});
    return voice;
}

void AudioDevice::update(double realDt) {
    std::vector<const AudioVoice*> live;
    std::vector<std::shared_ptr<AudioVoice>> keep;  // held so none vanishes mid-update
    std::vector<std::uint32_t> released;
    live.reserve(voices_.size());
    keep.reserve(voices_.size());
    std::erase_if(voices_, [&](const Entry& e) {
        auto v = e.voice.lock();
        if (!v) {
            released.push_back(e.id);
            return true;
        }
        keep.push_back(std::move(v));
        return false;
    });
    for (const auto& v : keep) {
        v->update(realDt);
        live.push_back(v.get());
    }
    render(live, released);
    // Counted after the voices have reported, so events from the first update still carry frame 0.
    mixer_->advanceFrame();
}

std::size_t AudioDevice::liveVoiceCount() const {
    std::size_t n = 0;
    for (const auto& e : voices_)
        if (!e.voice.expired()) ++n;
    return n;
}

}  // namespace hl
