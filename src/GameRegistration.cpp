/*
 * Assembles the game on a GameApp by handing it callbacks rather than building anything on the
 * spot. The first installer creates the services and registers the engine's component types, then
 * each game part is given the app to add its own. A late installer connects the driver's click
 * command to the scene's buttons. The app holds shared ownership of the services, while the engine
 * is given plain pointers to the UI and render systems.
 */
#include "GameRegistration.h"

#include "EngineComponents.h"

#include "abilities/AbilitiesInstall.h"
#include "bosses/BossesInstall.h"
#include "debug/DebugInstall.h"
#include "enemies/EnemiesInstall.h"
#include "flow/AdvertInstall.h"
#include "flow/FlowInstall.h"
#include "flow/OverlayInstall.h"
#include "flow/ServicesInstall.h"
#include "frontend/CutsceneInstall.h"
#include "frontend/FrontendInstall.h"
#include "player/PlayerInstall.h"
#include "stage/StageInstall.h"

#include <memory>

#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/core/Engine.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/navigation/PathFinderSystem.h"
#include "platform/motion/TweenSystem.h"
#include "platform/sound/AudioSystem.h"
#include "platform/view/RenderSystem.h"
#include "platform/ui/UiSystem.h"

namespace hl {

void installGame(GameApp& app) {
    app.addInstaller([](GameApp& a) {
        Engine& engine = a.engine();
        // Services, in frame order after input (which the program adds first).
        AudioSystemOptions audio;
        audio.extraClipFolders.push_back(a.buildAssetsDir() + "/audio");
        a.own(std::make_shared<AudioSystem>(engine, audio));
        a.own(std::make_shared<PhysicsSystem>(engine));
        a.own(std::make_shared<PathFinderSystem>(engine));
        a.own(std::make_shared<TweenSystem>(engine));
        a.own(std::make_shared<AnimationSystem>(engine));
        // The deleter takes the system out of the engine before freeing it, so the engine is not
        // left stepping a dangling pointer. It holds the engine by reference, so the engine must
        // outlive the last owner.
        std::shared_ptr<UiSystem> ui(new UiSystem, [&engine](UiSystem* s) {
            engine.removeSystem(s);
            delete s;
        });
        engine.addSystem(ui.get());  // after input: it reads this frame's touches
        a.own(ui);

        // Drawing comes last in the frame; the program owns the renderer it draws with.
        if (Renderer* renderer = a.renderer()) {
            // Created only when the app has a renderer; the view borrows it by reference, so the
            // renderer must outlive the view.
            std::shared_ptr<RenderSystem> view(new RenderSystem(*renderer), [&engine](RenderSystem* s) {
                engine.removeSystem(s);
                delete s;
            });
            // Headless without pixels nothing is ever drawn or captured: gather no frames.
            view->setSkipUndrawnFrames(!renderer->drawsPixels());
            view->usePreload(a.takeAtlasPreload());
            engine.addSystem(view.get());
            a.own(view);
        }

        registerEngineComponents(engine.registry());
    });
    // Each part of the game adds its components, services and driver sections.
    installFlow(app);
    installOverlay(app);
    installServices(app);
    installPlayer(app);
    installAdverts(app);
    installAbilities(app);
    installStage(app);
    installEnemies(app);
    installBosses(app);
    installFrontend(app);
    installCutscenes(app);
    installDebug(app);

    app.addLateInstaller([](GameApp& a) {
        Engine& engine = a.engine();
        // The scene is looked up on each click, so the handler keeps working after a scene change.
        // A false return comes with the reason in error.
        a.driver()->setClickHandler([&engine](const std::string& name, std::string& error) {
            GameObject* o = engine.scene().find(name);
            Button* button = o ? o->getComponent<Button>() : nullptr;
            if (!button) {
                // Tells two failures apart: a missing "Play" gives "no active object named
                // 'Play'", while a found one without a Button gives "'Play' has no button".
                error = o ? "'" + name + "' has no button" : "no active object named '" + name + "'";
                return false;
            }
            if (!button->click()) {
                error = "the button on '" + name + "' is not interactable";
                return false;
            }
            return true;
        });
    });
}

}  // namespace hl
