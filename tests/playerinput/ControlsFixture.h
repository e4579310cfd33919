#pragma once
// An engine on the game's real assets with input, UI and tweens, one
// PlayerInput and the on-screen buttons built from their prefab.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/motion/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "player/MobileController.h"
#include "player/PlayerInput.h"

namespace hl::test {

class ControlsFixture {
public:
    ControlsFixture() {
        EngineConfig cfg;
        cfg.assetsDir = std::string(HENLOOP_SOURCE_DIR) + "/assets";
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        registerUiComponents(engine->registry());
        engine->registry().add<PlayerInput>("PlayerInput").executionOrder = -200;
        engine->registry().add<MobileController>("MobileController");
        input = std::make_unique<Input>();
        ui = std::make_unique<UiSystem>();
        engine->addSystem(input.get());
        engine->addSystem(ui.get());
        tweens = std::make_unique<TweenSystem>(*engine);
        // The scene's one PlayerInput comes with the on-screen buttons.
        controls = engine->instantiate("MobileControls", {});
        playerInput = controls ? controls->getComponent<PlayerInput>() : nullptr;
        frame();
    }
    ~ControlsFixture() {
        tweens.reset();
        engine.reset();
    }

    GameObject* button(const std::string& name) const { return controls ? controls->findDescendant(name) : nullptr; }
    // The centre of a button on the canvas, where a finger would press it.
    Vec2 centre(const std::string& name) const {
        GameObject* b = button(name);
        Rect r = b ? b->getComponent<RectTransform>()->worldRect() : Rect{};
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    void finger(int id, const std::string& buttonName, bool down) { input->setTouch(id, centre(buttonName), down); }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine->tick(1.0 / 60.0);
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<Input> input;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<TweenSystem> tweens;
    PlayerInput* playerInput = nullptr;
    GameObject* controls = nullptr;
};

}  // namespace hl::test
