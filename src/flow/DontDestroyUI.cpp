/*
 * Runs one overlay that outlives scene changes and shows either of two panels while game time
 * stands still. The arrow keys and the continue button go through show() and hide(), which keep
 * the group's alpha, its raycast blocking, the panels and the time scale in step. Whether the
 * overlay is open is read from that alpha and not from a flag of its own, so other code that
 * changes it also changes what the keys do.
 */
#include "flow/DontDestroyUI.h"

#include "flow/Game.h"
#include "flow/SaveKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/sound/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/view/Camera.h"
#include "player/PlayerInput.h"

namespace hl {

void DontDestroyUI::describe(TypeBuilder<DontDestroyUI>& t) {
    t.field("clearCG", &DontDestroyUI::clearCG)
        .field("clearCanvas", &DontDestroyUI::clearCanvas)
        .field("clear", &DontDestroyUI::clear)
        .field("menu", &DontDestroyUI::menu)
        .field("main", &DontDestroyUI::main)
        .field("soundBtn", &DontDestroyUI::soundBtn)
        .runtimeField("isMute", &DontDestroyUI::isMute)
        .runtimeField("foundTimeScale", &DontDestroyUI::foundTimeScale);
    t.operation("OnClickExitBtn", &DontDestroyUI::OnClickExitBtn)
        .operation("OnClickContinueBtn", &DontDestroyUI::OnClickContinueBtn)
        .operation("OnClickTitleBtn", &DontDestroyUI::OnClickTitleBtn)
        .operation("SoundOnOffBtn", &DontDestroyUI::SoundOnOffBtn);
}

void DontDestroyUI::awake() {
    // A copy that wakes while another overlay lives destroys itself and returns before it touches
    // Instance, so the first one stays registered.
    if (alive_ && alive_.get() != this) {
        engine().destroy(&gameObject());
        return;
    }
    Instance = this;
    alive_ = this;
    engine().dontDestroyOnLoad(&gameObject());
}

void DontDestroyUI::onDestroy() {
    // The test matters for rejected copies: their destruction must not clear the pointer to the
    // surviving overlay.
    if (Instance == this) Instance = nullptr;
}

void DontDestroyUI::start() {
    clearCG = gameObject().getComponent<CanvasGroup>();
    Scene& scene = engine().scene();
    GameObject* camera = scene.find("Main Camera");
    main = camera ? camera->getComponent<Camera>() : nullptr;
    GameObject* mute = scene.find("MuteButton", true);
    soundBtn = mute ? mute->getComponent<Button>() : nullptr;
    // Our canvases draw in screen space whatever the camera, so the found
    // camera is only kept for the panels that may want it.
}

// The exact comparison works because show() and hide() write exactly 1 and 0; a half-faded group
// would count as closed.
bool DontDestroyUI::isShown() const { return clearCG && clearCG->alpha == 1.0f; }

void DontDestroyUI::show(GameObject* panel) {
    // Taken only when opening from closed: a second show() would read the 0 set below, and hide()
    // would then leave time stopped. Opened at a scale of 0.5, the overlay keeps 0.5 and gives it
    // back on closing.
    if (!isShown()) foundTimeScale = engine().clock().timeScale();
    engine().clock().setTimeScale(0.0f);
    if (CanvasGroup* group = clearCG.get()) {
        group->setAlpha(1.0f);
        group->setBlocksRaycasts(true);
    }
    if (panel) panel->setActive(true);
}

void DontDestroyUI::hide() {
    engine().clock().setTimeScale(foundTimeScale);
    if (CanvasGroup* group = clearCG.get()) {
        group->setAlpha(0.0f);
        group->setBlocksRaycasts(false);
    }
    // Both panels go, whichever was open, so either arrow key closes a panel that the other one
    // opened.
    if (clear) clear->setActive(false);
    if (menu) menu->setActive(false);
}

void DontDestroyUI::update() {
    const Input* input = Input::instance();
    // Without the group the open state can't be told, and show() would stop time with no way for
    // the keys to start it again.
    if (!input || !clearCG) return;
    // While the teleport aims, up and down move its marker, not these panels.
    if (const PlayerInput* player = Game::input(); player && player->keysSteerPower) return;
    if (input->getKeyDown(Key::Down)) {
        if (!isShown()) show(clear.get());
        else hide();
    }
    if (input->getKeyDown(Key::Up)) {
        if (!isShown()) show(menu.get());
        else hide();
    }
}

void DontDestroyUI::OnClickExitBtn() {
    Log::info("quit from the overlay menu");
    engine().quit();
}

void DontDestroyUI::OnClickContinueBtn() {
    // Needs the test: hide() on a closed overlay would put an old foundTimeScale over the current
    // time scale.
    if (isShown()) hide();
}

void DontDestroyUI::OnClickTitleBtn() {
    // The pools are left as they are: the title does not use them.
    engine().scenes().loadSceneAsync("Title");
}

void DontDestroyUI::SoundOnOffBtn() {
    isMute = !isMute;
    // The choice is stored as 1 or 0 apart from the steps below, so it is kept even without a mute
    // button or a sound system.
    if (Preferences::available()) Preferences::plain().setInt(SaveKeys::mute, isMute ? 1 : 0);
    if (Button* button = soundBtn.get())
        if (Image* image = button->gameObject().getComponent<Image>())
            image->setColor(isMute ? kMutedTint : Color::white());
    // Mutes through the listener volume, so the sources and group volumes keep their own settings
    // for the unmute.
    if (AudioSystem* audio = AudioSystem::instance()) audio->setListenerVolume(isMute ? 0.0f : 1.0f);
}

}  // namespace hl
