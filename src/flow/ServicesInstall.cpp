/*
 * Registers the sound, particle and effect components by name and gives the driver a view of them.
 * installServices itself only queues two callbacks on the app: one fills the component registry,
 * the late one adds the driver's sections and command. Those in turn hold functions that run when
 * the driver calls them, so they report the state at that moment.
 */
#include "flow/ServicesInstall.h"

#include <nlohmann/json.hpp>

#include "flow/AudioDriverState.h"
#include "flow/Effect.h"
#include "flow/Effect_EagleFeather.h"
#include "flow/Effect_Heart.h"
#include "flow/Effect_PortalDirt.h"
#include "flow/Effect_PortalMoving.h"
#include "flow/Effect_StoneFrag.h"
#include "flow/Effect_Tooth.h"
#include "flow/Effect_WarningBox.h"
#include "flow/ObjectManager.h"
#include "flow/ParticleManager.h"
#include "flow/PlaySoundInAnimationEvent.h"
#include "flow/PoolManager.h"
#include "flow/SoundManager.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/fx/FxComponents.h"

namespace hl {

void registerServiceComponents(ComponentRegistry& r) {
    // The effect templates are particle systems; the engine's table may not carry them yet.
    if (!r.find("ParticleSystem")) registerFxComponents(r);
    r.add<ObjectManager>("ObjectManager");
    r.add<ParticleManager>("ParticleManager");
    r.add<PlaySoundInAnimationEvent>("PlaySoundInAnimationEvent");
    r.add<SoundManager>("SoundManager");
    r.add<Effect>("Effect");
    // Effects built on Effect name it as the second type argument and come after Effect itself; a
    // new effect needs the same form here, and a pool in ParticleManager::start if it is to be
    // pooled.
    r.add<Effect_EagleFeather, Effect>("Effect_EagleFeather");
    r.add<Effect_Heart, Effect>("Effect_Heart");
    r.add<Effect_PortalDirt, Effect>("Effect_PortalDirt");
    r.add<Effect_PortalMoving, Effect>("Effect_PortalMoving");
    r.add<Effect_StoneFrag, Effect>("Effect_StoneFrag");
    r.add<Effect_Tooth, Effect>("Effect_Tooth");
    r.add<Effect_WarningBox, Effect>("Effect_WarningBox");
}

void installServices(GameApp& app) {
    app.addInstaller([](GameApp& a) { registerServiceComponents(a.engine().registry()); });
    app.addLateInstaller([](GameApp& a) {
        // An app without a driver gets the components but none of the reporting.
        if (!a.driver()) return;
        Engine& engine = a.engine();
        // The function keeps a reference to the engine beyond this installer's run, so the engine
        // must live as long as the driver can call it.
        a.driver()->addWatchSection("audio", [&engine] { return audioDriverSection(engine); });
        a.driver()->addCommand("sounds", [&engine](const nlohmann::json& c) { return soundsDriverCommand(engine, c); });
        a.driver()->addStateSection("services", [] {
            // Made an object explicitly because a default json value is null; with no pools the
            // section then shows {}.
            nlohmann::json pools = nlohmann::json::object();
            for (const auto& [key, count] : PoolManager::sizes()) pools[key] = count;
            return nlohmann::json{{"pools", pools},
                                  {"objectManager", ObjectManager::Instance != nullptr},
                                  {"particleManager", ParticleManager::Instance != nullptr}};
        });
    });
}

}  // namespace hl
