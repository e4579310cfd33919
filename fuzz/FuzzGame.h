#pragma once
// The whole game, set up once per fuzz process, headless, on scratch assets
// and a scratch data folder.
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzAssets.h"
#include "GameRegistration.h"
#include "platform/app/GameApp.h"
#include "platform/core/Log.h"

namespace hl::fuzz {

struct FuzzGame {
    FuzzAssets assets;
    std::unique_ptr<GameApp> app;

    explicit FuzzGame(const std::string& writable) : assets(writable) {
        Log::setEcho(false);
        AppOptions o;
        o.headless = true;
        o.assetsDir = assets.root().string();
        o.dataDir = (assets.root().parent_path() / "data").string();
        o.scene = "Title";
        app = std::make_unique<GameApp>(o);
        installGame(*app);
        if (!app->startInProcess()) std::abort();  // the shipped game must start
    }
};

}  // namespace hl::fuzz
