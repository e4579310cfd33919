#pragma once
// An engine with UI components, a temporary assets folder holding two empty
// scenes and the shipped house advert look, and an advert client on settings
// a test picks.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/AdvertClient.h"
#include "platform/ads/HouseAdvertView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiComponents.h"

namespace hl::test {

// Short, exact numbers: 4 frames to load, 1 s to close an interstitial, 2 s to a reward.
inline AdvertSettings quickSettings() {
    AdvertSettings s;
    s.interstitial = {"release-interstitial", "test-interstitial"};
    s.rewarded = {"release-rewarded", "test-rewarded"};
    s.loadFrames = 4;
    s.interstitialCloseSeconds = 1.0f;
    s.rewardSeconds = 2.0f;
    return s;
}

class AdsFixture {
public:
    static constexpr double kStep = 1.0 / 8.0;  // exact in binary

    explicit AdsFixture(AdvertSettings settings = quickSettings(), bool development = false) {
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("henloop-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "engine");
        write("scenes/A.json", R"({"objects": []})");
        write("scenes/B.json", R"({"objects": []})");
        std::filesystem::copy_file(std::string(HENLOOP_SOURCE_DIR) + "/assets/engine/house_adverts.json",
                                   root / "engine/house_adverts.json");
        EngineConfig cfg;
        cfg.assetsDir = root.string();
        cfg.headless = true;
        cfg.developmentBuild = development;
        engine = std::make_unique<Engine>(cfg);
        registerUiComponents(engine->registry());
        AdvertClient::registerComponents(engine->registry());
        client = std::make_unique<AdvertClient>(*engine, settings);
        logStart = Log::nextIndex();
    }
    ~AdsFixture() {
        client.reset();
        engine.reset();
        std::filesystem::remove_all(root);
    }

    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->tick(kStep);
    }
    GameObject* card() { return engine->scene().find(HouseAdvertView::kRootName); }
    // The close button as the driver's click presses it; false when it does not answer.
    bool clickClose() {
        GameObject* o = engine->scene().find(HouseAdvertView::kCloseName);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        return b && b->click();
    }
    std::vector<std::string> logTexts(LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& l : Log::since(logStart))
            if (l.level == level) out.push_back(l.text);
        return out;
    }

    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AdvertClient> client;
    std::uint64_t logStart = 0;
};

// Writes every event of an advert as a word, in order.
struct EventTrail {
    std::vector<std::string> events;
    void watch(Advert& a) {
        a.onLoaded = [this] { events.push_back("loaded"); };
        a.onFailedToLoad = [this](const AdError&) { events.push_back("failed to load"); };
        a.onFailedToShow = [this](const AdError&) { events.push_back("failed to show"); };
        a.onImpressionRecorded = [this] { events.push_back("impression"); };
        a.onClosed = [this] { events.push_back("closed"); };
    }
    void watch(RewardedAdvert& a) {
        watch(static_cast<Advert&>(a));
        a.onUserEarnedReward = [this](const AdReward&) { events.push_back("reward"); };
    }
};

}  // namespace hl::test
