/*
 * Ties the audio device and the sound bank to the engine's life and frame. The constructor picks
 * the device, builds the folder list and joins the engine; afterLateUpdate then advances the
 * device by real time.
 */
#include "platform/sound/AudioSystem.h"

#include "platform/audio/SilentDevice.h"
#include "platform/core/Engine.h"

namespace hl {
namespace {

std::vector<std::string> clipFolders(const Engine& engine, const AudioSystemOptions& options) {
    // Comes first, so an asset sound wins over one of the same name in an extra folder.
    std::vector<std::string> folders{engine.assetPath("audio")};
    for (const auto& f : options.extraClipFolders)
        if (!f.empty()) folders.push_back(f);
    return folders;
}

}  // namespace

AudioSystem* AudioSystem::instance() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<AudioSystem>() : nullptr;
}

AudioSystem::AudioSystem(Engine& engine, AudioSystemOptions options)
    : engine_(engine),
      // A headless run (tests, the driver, servers) never touches a sound card.
      device_(engine.config().headless ? std::make_unique<SilentDevice>() : AudioDevice::open(options.deviceName)),
      clips_(clipFolders(engine, options)) {
    engine_.addSystem(this);
}

AudioSystem::~AudioSystem() { engine_.removeSystem(this); }

void AudioSystem::afterLateUpdate(Engine& engine) { device_->update(engine.clock().realDelta()); }

}  // namespace hl
