// The scene and prefab loader on one scene file per input, built as
// --validate builds it, with every component type and shipped prefab known
// (seeds: the shipped scenes and prefabs).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static hl::fuzz::FuzzGame game("scenes");
    hl::Engine& engine = game.app->engine();
    const std::string path = game.assets.put("scenes/Fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    auto& loader = engine.loader();
    loader.setCollectOnly(true);
    loader.clearProblems();
    {
        hl::Scene scratch(engine, "Fuzz");
        scratch.setStaged();
        loader.loadSceneFile(path, scratch);
    }
    for (const auto& p : loader.problems()) (void)p.text();
    loader.clearProblems();
    hl::Log::clearMemory();
    return 0;
}
