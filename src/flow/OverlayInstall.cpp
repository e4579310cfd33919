/*
 * Makes the overlay components known to the engine and reports their state to the driver.
 * installOverlay queues two steps: the installer registers the types and hands a SaveNoticeSystem
 * to the app, and the late installer adds an "overlay" state section if the app has a driver.
 * overlaySection builds that section from whatever the scene holds at the moment it is called.
 */
#include "flow/OverlayInstall.h"

#include "flow/DontDestroyUI.h"
#include "flow/GameManager.h"
#include "flow/GameUI.h"
#include "flow/InteractionManager.h"
#include "flow/InteractionObject.h"
#include "flow/SaveFailedNotice.h"
#include "flow/SaveNoticeSystem.h"
#include "flow/ShutDownPopup.h"
#include "frontend/OptionUIManager.h"
#include "frontend/SettingExitBtn.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/AudioSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiText.h"

namespace hl {

namespace {

// A missing entry for a component means it was not found, while null for timerText or offered
// means the component is there but has no caption or offers nothing. timeScale is written in every
// case.
nlohmann::json overlaySection(Engine& engine) {
    nlohmann::json out = nlohmann::json::object();
    Scene& scene = engine.scene();
    if (GameUI* ui = scene.findObjectOfType<GameUI>()) {
        UiText* text = ui->text.get();
        // The json wrappers give both branches one type, so a missing caption becomes a JSON null
        // rather than a string.
        out["timerText"] = text ? nlohmann::json(text->text) : nlohmann::json(nullptr);
        if (text) out["timerColor"] = {text->color.r, text->color.g, text->color.b, text->color.a};
    }
    if (OptionUIManager* menu = scene.findObjectOfType<OptionUIManager>()) {
        // A page counts as open only if its parents are active too; an unset reference gives
        // false.
        auto page = [](const Ref<CanvasGroup>& g) { return g && g->gameObject().activeInHierarchy(); };
        out["pauseMenu"] = {{"shown", menu->isMenuShown()},
                            {"pausePopup", page(menu->pausePopup)},
                            {"settingPanel", page(menu->settingPanel)},
                            {"soundPanel", page(menu->soundPanel)},
                            {"creditPanel", page(menu->creditPanel)},
                            {"BGMSound", menu->BGMSound},
                            {"SFXSound", menu->SFXSound},
                            {"beforeTimeScale", menu->beforeTimeScale}};
    }
    if (InteractionManager* im = scene.findObjectOfType<InteractionManager>()) {
        // The offer is worked out afresh here, while the button keeps what the last update set, so
        // the two can differ for a moment.
        InteractionObject* o = im->offered();
        out["interaction"] = {{"offered", o ? nlohmann::json(o->gameObject().name()) : nlohmann::json(nullptr)},
                              {"interactionBtn", im->interactionBtn && im->interactionBtn->activeSelf()}};
    }
    if (ShutDownPopup* popup = scene.findObjectOfType<ShutDownPopup>(true)) out["quitPopupOpen"] = popup->popupIsOpen;
    if (DontDestroyUI* ui = DontDestroyUI::Instance) out["overlay"] = {{"shown", ui->isShown()}, {"isMute", ui->isMute}};
    out["timeScale"] = engine.clock().timeScale();
    if (AudioSystem* audio = AudioSystem::instance()) out["listenerVolume"] = audio->listenerVolume();
    return out;
}

}  // namespace

void registerOverlayComponents(ComponentRegistry& registry) {
    registry.add<GameUI>("GameUI");
    registry.add<InteractionObject>("InteractionObject");
    registry.add<InteractionManager>("InteractionManager");
    registry.add<ShutDownPopup>("ShutDownPopup");
    registry.add<SaveFailedNotice>("SaveFailedNotice");
    registry.add<DontDestroyUI>("DontDestroyUI");
    registry.add<OptionUIManager>("OptionUIManager");
    registry.add<SettingExitBtn>("SettingExitBtn");
}

void installOverlay(GameApp& app) {
    app.addInstaller([](GameApp& a) {
        registerOverlayComponents(a.engine().registry());
        a.own(std::make_shared<SaveNoticeSystem>(a.engine()));
    });
    app.addLateInstaller([](GameApp& a) {
        Driver* driver = a.driver();
        if (!driver) return;
        // The section callback outlives this lambda, so it captures a copy of the engine pointer
        // and not the local reference; the engine must still exist whenever the section is asked
        // for.
        Engine* engine = &a.engine();
        driver->addStateSection("overlay", [engine] { return overlaySection(*engine); });
    });
}

}  // namespace hl
