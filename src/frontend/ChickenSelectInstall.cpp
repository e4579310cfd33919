/*
 * Hooks the chicken select screen into the app at three points. An installer registers the two
 * components, a late installer gives the driver a state section, and a validator checks the
 * dialogue file. The state section is built anew from the live ChickenSelectScript at each call
 * and changes nothing on the screen.
 */
#include "frontend/ChickenSelectInstall.h"

#include "frontend/ChickenSelectDialogue.h"
#include "frontend/ChickenSelectScript.h"
#include "frontend/ChickenSelectSlotButton.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace hl {

namespace {

// The select screen as the player sees it; null outside the screen.
nlohmann::json chickenSelectSection() {
    // With no engine running, or no select script in the scene, the section is JSON null instead
    // of an object with default values.
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    const ChickenSelectScript* s = engine->scene().findObjectOfType<ChickenSelectScript>();
    if (!s) return nullptr;
    nlohmann::json bubbles = nlohmann::json::array();
    // One entry per living chicken, in slot order, so bubbles[i] belongs to livingChicken[i].
    for (int i = 0; i < static_cast<int>(s->livingChicken.size()); ++i)
        bubbles.push_back({{"shown", s->bubbleShown(i)}, {"text", s->bubbleText(i)}});
    // Either part may be unset in the scene; its values are then reported as 0.
    const RectTransform* panel = s->abilityPanel.get();
    const CanvasGroup* buttons = s->selectImgs.get();
    return {{"curChapter", s->curChapter},
            {"livingChicken", s->livingChicken},
            {"chicken", s->chicken},
            {"randChicken", s->randChicken},
            {"randChickenIdx", s->randChickenIdx},
            {"randTalk", s->randTalk},
            {"canSkipTalk", s->canSkipTalk},
            {"isPanelShow", s->isPanelShow},
            {"curAbility", s->curAbility},
            {"deadChickenIdx", s->deadChickenIdx},
            {"defaultAbilityPanelPosX", s->defaultAbilityPanelPosX},
            {"movedAbilityPanelPosX", s->movedAbilityPanelPosX},
            {"panelX", panel ? panel->anchoredPosition.x / ChickenSelectScript::kCanvasPixelsPerUnit : 0.0f},
            {"panelMoving", s->panelMoving()},
            {"selectImgsAlpha", buttons ? buttons->alpha : 0.0f},
            {"bubbles", bubbles}};
}

}  // namespace

void installChickenSelect(GameApp& app) {
    app.addInstaller([](GameApp& a) {
        ComponentRegistry& registry = a.engine().registry();
        registry.add<ChickenSelectScript>("ChickenSelectScript");
        registry.add<ChickenSelectSlotButton>("ChickenSelectSlotButton");
    });
    app.addLateInstaller([](GameApp& a) {
        // An app without a driver simply gets no section.
        if (Driver* driver = a.driver()) driver->addStateSection("chickenSelect", chickenSelectSection);
    });
    // Runs the same reader as the game but keeps just the problems. The lambda holds app by
    // reference, so app must outlive the validator.
    app.addValidator([&app](std::vector<std::string>& problems) {
        ChickenSelectDialogue::fromFile(app.engine().assetPath(ChickenSelectDialogue::kFile), problems);
    });
}

}  // namespace hl
