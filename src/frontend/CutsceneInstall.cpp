/*
 * Registers the cutscene components by name and gives the driver a "cutscene" section to read.
 * cutsceneSection only reads: it looks up the engine and the CutScene object on each call and
 * returns null when either is absent, so it holds no pointers between scenes.
 */
#include "frontend/CutsceneInstall.h"

#include "frontend/CutScene.h"
#include "frontend/EndingEnd.h"
#include "frontend/Ending_TempleDoor.h"
#include "platform/anim/TimelinePlayer.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hl {

namespace {

// The cutscene on screen for the driver; null outside "CutScenes".
nlohmann::json cutsceneSection() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    const CutScene* cut = engine->scene().findObjectOfType<CutScene>();
    if (!cut) return nullptr;
    // The player set in director comes first, the one on the cutscene's own object second. With
    // neither, timeline is null, playing is false and time is 0.
    const TimelinePlayer* player = cut->director.get();
    if (!player) player = cut->gameObject().getComponent<TimelinePlayer>();
    nlohmann::json figures = nlohmann::json::array();
    // The index is checked on both sides before the cast, so one out of range leaves figures
    // empty. An empty ref becomes null instead of being dropped, which keeps positions in figures
    // equal to those in dack.
    if (cut->cutScenes >= 0 && static_cast<std::size_t>(cut->cutScenes) < cut->scene.size())
        for (const auto& ref : cut->scene[static_cast<std::size_t>(cut->cutScenes)].dack)
            figures.push_back(ref.get() ? nlohmann::json(ref->gameObject().name()) : nlohmann::json(nullptr));
    return {{"cutScenes", cut->cutScenes},
            {"leavingChicken", cut->leavingChicken()},
            {"cast", cut->castChickens()},
            {"figures", figures},
            {"timeline", player && player->timeline() ? nlohmann::json(player->timeline()->name) : nlohmann::json(nullptr)},
            {"playing", player ? player->isPlaying() : false},
            {"time", player ? player->time() : 0.0}};
}

}  // namespace

void installCutscenes(GameApp& app) {
    app.addInstaller([](GameApp& a) {
        ComponentRegistry& registry = a.engine().registry();
        // A program that installs the cutscenes twice (a test build on top of the game's own) registers them once.
        if (registry.find("CutScene")) return;
        registry.add<CutScene>("CutScene");
        registry.add<EndingEnd>("EndingEnd");
        registry.add<Ending_TempleDoor>("Ending_TempleDoor");
    });
    app.addLateInstaller([](GameApp& a) {
        if (a.driver()) a.driver()->addStateSection("cutscene", cutsceneSection);
    });
}

}  // namespace hl
