/*
 * Gives each test its own engine over a fresh temporary assets folder, with helpers that place
 * widgets and advance time. Tests add widgets, set input state, then call frame() to have the
 * systems act on it.
 */
#pragma once
// An engine with input and UI services and a canvas to hang widgets on.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

namespace hl::test {

class UiFixture {
public:
    UiFixture() {
        // The process id separates test processes running in parallel, and the counter separates
        // fixtures within one process.
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("henloop-ui-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
        EngineConfig cfg;
        cfg.assetsDir = root.string();
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        registerUiComponents(engine->registry());
        input = std::make_unique<Input>();
        ui = std::make_unique<UiSystem>();
        // The engine gets plain pointers; the fixture keeps ownership of both systems.
        engine->addSystem(input.get());
        engine->addSystem(ui.get());
        canvas = engine->scene().createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    ~UiFixture() {
        // Members are destroyed in reverse order, which would end ui and input before the engine
        // that points to them, so the engine goes first by hand.
        engine.reset();
        std::filesystem::remove_all(root);
    }

    // A widget at an absolute canvas rectangle (anchored bottom-left of its parent).
    GameObject* widget(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* o = engine->scene().createObject(name, parent ? parent : canvas);
        auto* rt = o->addComponent<RectTransform>();
        // With anchors and pivot all at zero, position and size are the rectangle itself: {10, 10,
        // 50, 50} spans 10 to 60 from the parent's corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.w, r.h};
        return o;
    }
    Button* button(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* o = widget(name, r, parent);
        // The Image is what a raycast can hit; the button then receives the press.
        o->addComponent<Image>();
        return o->addComponent<Button>();
    }
    void frame() { engine->tick(1.0 / 60.0); }

    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Input> input;
    std::unique_ptr<UiSystem> ui;
    GameObject* canvas = nullptr;
};

}  // namespace hl::test
