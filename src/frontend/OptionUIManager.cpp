/*
 * Stops and restarts the stage's clock and moves between menu pages, each change being one
 * sequence of fades. A button click or Escape ends up in Pause, Resume or OnBtn; OnBtn begins a
 * fresh step with newStep, then OpenUI switches a page's state at once and queues its fade into
 * that step. Pausing works on the volume of the effect sources while the sound switches work on
 * mute, so resuming does not bring back effects the player has switched off. The sources come from
 * GameManager, and without one those changes are passed over.
 */
#include "frontend/OptionUIManager.h"

#include "flow/GameManager.h"
#include "flow/SaveKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/prefs/Preferences.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace hl {

namespace {

void setVolumes(const std::vector<Ref<AudioSource>>& sources, float volume) {
    for (const Ref<AudioSource>& s : sources)
        if (s) s->setVolume(volume);
}

void setMutes(const std::vector<Ref<AudioSource>>& sources, bool mute) {
    for (const Ref<AudioSource>& s : sources)
        if (s) s->setMute(mute);
}

// Index 0 is the on sprite and 1 the off one; a list too short for the index gives the empty name.
// That name is static because the function returns a reference, which has to outlive the call.
const std::string& pick(const std::vector<std::string>& sprites, bool on) {
    static const std::string none;
    const std::size_t i = on ? 0 : 1;
    return i < sprites.size() ? sprites[i] : none;
}

}  // namespace

void OptionUIManager::describe(TypeBuilder<OptionUIManager>& t) {
    t.field("pausePanel", &OptionUIManager::pausePanel)
        .field("pausePopup", &OptionUIManager::pausePopup)
        .field("settingPanel", &OptionUIManager::settingPanel)
        .field("defaultPanel", &OptionUIManager::defaultPanel)
        .field("soundPanel", &OptionUIManager::soundPanel)
        .field("creditPanel", &OptionUIManager::creditPanel)
        .field("soundBtnImage", &OptionUIManager::soundBtnImage)
        .field("BGM", &OptionUIManager::BGM)
        .field("SFX", &OptionUIManager::SFX)
        .field("pauseBtn", &OptionUIManager::pauseBtn)
        .field("resumeBtn", &OptionUIManager::resumeBtn)
        .field("settingBtn", &OptionUIManager::settingBtn)
        .field("soundBtn", &OptionUIManager::soundBtn)
        .field("bgmBtn", &OptionUIManager::bgmBtn)
        .field("sfxBtn", &OptionUIManager::sfxBtn)
        .field("creditBtn", &OptionUIManager::creditBtn)
        .field("BGMSound", &OptionUIManager::BGMSound)
        .field("SFXSound", &OptionUIManager::SFXSound)
        .runtimeField("beforeTimeScale", &OptionUIManager::beforeTimeScale);
    // OnBtn and OnSoundBtn take their enum as an integer here, so the numbers in both enums are
    // part of the interface: 2 opens the settings page. A 5 (EXITPANEL) sent this way carries no
    // groups, so both OpenUI calls return without a fade.
    t.operation("Pause", &OptionUIManager::Pause)
        .operation("Resume", &OptionUIManager::Resume)
        .operation("OnBtn", [](OptionUIManager& m, const OperationArg& a) { m.OnBtn(static_cast<OptionBtnIdx>(a.intValue)); })
        .operation("OnSoundBtn",
                   [](OptionUIManager& m, const OperationArg& a) { m.OnSoundBtn(static_cast<SoundSetting>(a.intValue)); })
        .operation("RefreshSoundBtn", &OptionUIManager::RefreshSoundBtn)
        .operation("GameExit", &OptionUIManager::GameExit);
}

void OptionUIManager::start() {
    // Each listener tests its Ref at the click instead of holding a bare pointer, in case the
    // button outlives this component.
    Ref<OptionUIManager> self(this);
    auto attach = [&self](const Ref<Button>& button, std::function<void(OptionUIManager&)> action) {
        if (!button) return;
        button->addListener([self, action] {
            if (self) action(*self);
        });
    };
    attach(pauseBtn, [](OptionUIManager& m) { m.Pause(); });
    attach(resumeBtn, [](OptionUIManager& m) { m.Resume(); });
    attach(settingBtn, [](OptionUIManager& m) { m.OnBtn(OptionBtnIdx::SETTING); });
    attach(soundBtn, [](OptionUIManager& m) { m.OnBtn(OptionBtnIdx::SOUND); });
    attach(bgmBtn, [](OptionUIManager& m) { m.OnSoundBtn(SoundSetting::BGM); });
    attach(sfxBtn, [](OptionUIManager& m) { m.OnSoundBtn(SoundSetting::SFX); });
    attach(creditBtn, [](OptionUIManager& m) { m.OnBtn(OptionBtnIdx::CREDIT); });

    // A switch with nothing stored counts as on, and without preferences the field values stay.
    // The refresh has to follow this read, or sprites and mutes would show the values from before
    // it.
    if (Preferences::available()) {
        BGMSound = Preferences::secure().getBool(SaveKeys::bgm, true);
        SFXSound = Preferences::secure().getBool(SaveKeys::sfx, true);
    }
    RefreshSoundBtn();
}

// An alpha other than 0 counts as shown, so during the 0.3 seconds of the closing fade Pause is
// still refused.
bool OptionUIManager::isMenuShown() const { return pausePanel && pausePanel->alpha != 0.0f; }

void OptionUIManager::update() {
    const Input* input = Input::instance();
    if (!input || !input->getKeyDown(Key::Escape)) return;
    // Escape only pauses: over the open menu, or while the game is stopped
    // for another reason (start screen, clear), it does nothing (see Pause).
    Pause();
}

void OptionUIManager::Pause() {
    // The pause button follows the Escape rule: pausing over the open menu or
    // while the game is stopped for another reason would keep a time scale of
    // 0 to "restore" at the resume, and the stage would never move again.
    if (isMenuShown() || engine().clock().timeScale() == 0.0f) return;
    // Must be read before the clock is set to 0: a stage running at 2 stores 2 here, and Resume
    // puts it back to 2.
    beforeTimeScale = static_cast<float>(engine().clock().timeScale());
    engine().clock().setTimeScale(0.0f);
    if (GameManager* gm = GameManager::Instance) setVolumes(gm->SFXSources, 0.0f);
    OnBtn(OptionBtnIdx::PAUSE);
}

void OptionUIManager::Resume() {
    engine().clock().setTimeScale(beforeTimeScale);
    // The effect sources go to 1, whatever volume they had before the pause.
    if (GameManager* gm = GameManager::Instance) setVolumes(gm->SFXSources, 1.0f);
    OnBtn(OptionBtnIdx::EXIT);
}

// Completing comes before killing so that the old fades land on their final alpha. The new
// sequence belongs to this object and ignores the time scale, which is 0 while the menu is open.
void OptionUIManager::newStep() {
    optionSequence.complete();
    optionSequence.kill();
    optionSequence = tweens::sequence(&gameObject()).setUpdate(true);
}

void OptionUIManager::queueFade(CanvasGroup* group, float alpha, float time) {
    TweenHandle fade = tweens::propertyTo(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, alpha, time).setUpdate(true);
    // Pages of one step fade together: the page that closes is hidden at once anyway.
    optionSequence.join(fade);
}

void OptionUIManager::OnBtn(OptionBtnIdx btnIdx, CanvasGroup* exitCvsGroup, CanvasGroup* openCvsGroup) {
    // Runs before the page is looked up, so the earlier step is finished even when the new one
    // finds no page to change.
    newStep();
    switch (btnIdx) {
        case OptionBtnIdx::EXIT: {
            CanvasGroup* panel = pausePanel.get();
            if (!panel) return;
            // Input goes off first, so the panel takes no clicks while it fades. Unlike in OpenUI,
            // the object stays active until the fade has ended, which keeps the closing visible.
            panel->setInteractable(false);
            panel->setBlocksRaycasts(false);
            queueFade(panel, 0.0f, kFadeSeconds);
            Ref<CanvasGroup> ref(panel);
            optionSequence.onComplete([ref] {
                if (ref) ref->gameObject().setActive(false);
            });
            break;
        }
        case OptionBtnIdx::PAUSE:
            OpenUI(pausePanel.get(), true, kFadeSeconds);
            break;
        // Pages swap in pairs: the popup gives way to the settings page here, and defaultPanel to
        // the sound or credits page below. pausePanel is left alone, so isMenuShown stays true
        // throughout.
        case OptionBtnIdx::SETTING:
            OpenUI(pausePopup.get(), false, kFadeSeconds);
            OpenUI(settingPanel.get(), true, kFadeSeconds);
            break;
        case OptionBtnIdx::SOUND:
            OpenUI(defaultPanel.get(), false, kFadeSeconds);
            OpenUI(soundPanel.get(), true, kFadeSeconds);
            break;
        case OptionBtnIdx::CREDIT:
            OpenUI(defaultPanel.get(), false, kFadeSeconds);
            OpenUI(creditPanel.get(), true, kFadeSeconds);
            break;
        // The caller names both pages; OpenUI skips a null one, and the other still changes.
        case OptionBtnIdx::EXITPANEL:
            OpenUI(exitCvsGroup, false, kFadeSeconds);
            OpenUI(openCvsGroup, true, kFadeSeconds);
            break;
    }
}

// A closing page is deactivated before its fade is queued, so that fade is not seen; it takes the
// alpha to 0, from where the next opening rises.
void OptionUIManager::OpenUI(CanvasGroup* cvsGroup, bool isOpen, float time) {
    if (!cvsGroup) return;
    cvsGroup->gameObject().setActive(isOpen);
    cvsGroup->setInteractable(isOpen);
    cvsGroup->setBlocksRaycasts(isOpen);
    queueFade(cvsGroup, isOpen ? 1.0f : 0.0f, time);
}

void OptionUIManager::OnSoundBtn(SoundSetting sound) {
    // A reference, so the flip changes the member itself. The new state takes effect even when it
    // cannot be saved. With effects on, one press makes SFXSound false, shows sprite 1 and mutes
    // the effect sources.
    bool& on = sound == SoundSetting::BGM ? BGMSound : SFXSound;
    on = !on;
    RefreshSoundBtn();
    if (Preferences::available()) Preferences::secure().setBool(sound == SoundSetting::BGM ? SaveKeys::bgm : SaveKeys::sfx, on);
}

void OptionUIManager::RefreshSoundBtn() {
    if (soundBtnImage.size() > 0 && soundBtnImage[0]) soundBtnImage[0]->setSprite(pick(BGM, BGMSound));
    if (soundBtnImage.size() > 1 && soundBtnImage[1]) soundBtnImage[1]->setSprite(pick(SFX, SFXSound));
    // Mute is the inverse of the switch. Without a GameManager only the sprites change.
    if (GameManager* gm = GameManager::Instance) {
        setMutes(gm->BGMSources, !BGMSound);
        setMutes(gm->SFXSources, !SFXSound);
    }
}

void OptionUIManager::GameExit() {
    // Without a GameManager the reset is passed over and the game still quits.
    if (GameManager* gm = GameManager::Instance) gm->StageReset();
    Log::info("quit from the pause menu");
    engine().quit();
}

}  // namespace hl
