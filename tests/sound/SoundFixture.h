/*
 * Sets up what a sound test needs on disk and in memory, and takes it down again. The constructor
 * writes three short clips, then builds the engine, registers the sound components and last makes
 * the audio system, which is built on the engine. A test then calls scene() to write and load its
 * objects, source() to reach one of them, frames() to move time, and kinds() to read what
 * happened.
 */
#pragma once
// A headless engine with an audio system, a temporary assets folder and a
// second folder standing in for the build's synthesized sounds.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/AudioSystem.h"
#include "platform/sound/SoundComponents.h"

namespace hl::test {

// A mono 16-bit WAV of `seconds` of a quiet square wave at 8 kHz.
inline void writeWav(const std::filesystem::path& path, double seconds) {
    const std::uint32_t rate = 8000;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames);
    // The sign flips every 20 samples, so a period is 40 samples: 200 Hz at 8 kHz.
    for (std::uint32_t i = 0; i < frames; ++i) samples[i] = (i / 20) % 2 ? 3000 : -3000;
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes as they lie in memory, which is the order WAV wants on a little-endian
    // machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = frames * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class SoundFixture {
public:
    explicit SoundFixture(bool withAudio = true) {
        // Together with the process id, keeps the folders of parallel runs and of successive
        // fixtures apart.
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("henloop-sound-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "assets" / "audio");
        std::filesystem::create_directories(root / "assets" / "scenes");
        std::filesystem::create_directories(root / "built" / "audio");
        writeWav(root / "assets" / "audio" / "bgm_farm.wav", 2.0);
        writeWav(root / "assets" / "audio" / "jump.wav", 0.25);
        writeWav(root / "built" / "audio" / "pickup.wav", 0.5);
        EngineConfig cfg;
        cfg.assetsDir = (root / "assets").string();
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        registerSoundComponents(engine->registry());
        if (withAudio) {
            AudioSystemOptions options;
            options.extraClipFolders = {(root / "built" / "audio").string()};
            audio = std::make_unique<AudioSystem>(*engine, options);
        }
    }
    ~SoundFixture() {
        audio.reset();  // sources keep their voices (and the shared mixer) safely past it
        engine.reset();
        std::filesystem::remove_all(root);
    }

    void scene(const std::string& objectsJson) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the scene is loaded.
        std::ofstream(root / "assets" / "scenes" / "Test.json") << R"({"objects": [)" + objectsJson + "]}";
        engine->scenes().loadNow("Test");
    }
    AudioSource* source(const std::string& objectName) {
        GameObject* o = engine->scene().find(objectName, true);
        return o ? o->getComponent<AudioSource>() : nullptr;
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine->tick(dt);
    }
    std::vector<AudioEventKind> kinds(const AudioSource* s) const {
        std::vector<AudioEventKind> out;
        // Needs a fixture built with audio and a source that isn't null.
        for (const auto& e : audio->events().forSource(s->sourceId())) out.push_back(e.kind);
        return out;
    }

    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioSystem> audio;
};

}  // namespace hl::test
