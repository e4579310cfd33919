/*
 * Sets up the title picture, sound and idle motion, waits for one start press and picks the scene
 * that follows. awake reads the save and settles isNight before the picture, button and music use
 * it; start launches the endless tweens and the delayed EnableScreen. After that a tap or the jump
 * button reaches ScreenStart, whose chained fades end in NextScene. isStarting latches the first
 * press and is also read by TitleNewGame. Callbacks hold a Ref to the component and test it, so
 * one that fires after the component is gone does nothing.
 */
#include "frontend/TitleIntro.h"

#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/prefs/Preferences.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiText.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {

namespace {

constexpr int kFreshLives = 9;
constexpr float kLogoAngle = 6.0f;

// One axis of the local scale; the other axis is left to its own tween.
TweenHandle scaleAxisTo(GameObject* object, bool xAxis, float end, float duration) {
    if (!object) return {};
    // The lambdas keep a Ref, not the raw pointer, because the tween can outlast the object; with
    // the object gone the getter gives 1 and the setter does nothing.
    Ref<GameObject> ref(object);
    return tweens::floatTo(
        object, [ref, xAxis] { return ref ? (xAxis ? ref->localScale().x : ref->localScale().y) : 1.0f; },
        [ref, xAxis](float v) {
            if (!ref) return;
            // The scale is read afresh on each step and only one axis replaced, so the x and y
            // tweens can run together without undoing each other.
            Vec2 s = ref->localScale();
            (xAxis ? s.x : s.y) = v;
            ref->setLocalScale(s);
        },
        end, duration);
}

// Works on a copy and keeps red, green and blue, so a colour tween towards the result changes only
// the opacity.
Color withAlpha(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

void TitleIntro::describe(TypeBuilder<TitleIntro>& t) {
    t.runtimeField("isNight", &TitleIntro::isNight)
        .runtimeField("isStarting", &TitleIntro::isStarting)
        .field("dayNightBG", &TitleIntro::dayNightBG)
        .field("dayChicken", &TitleIntro::dayChicken)
        .field("nightChicken", &TitleIntro::nightChicken)
        .field("dayBG", &TitleIntro::dayBG)
        .field("nightBG", &TitleIntro::nightBG)
        .field("dayThemeChange", &TitleIntro::dayThemeChange)
        .field("nightThemeChange", &TitleIntro::nightThemeChange)
        .field("startTxt", &TitleIntro::startTxt)
        .field("chickenTranform", &TitleIntro::chickenTranform)
        .field("logo", &TitleIntro::logo)
        .field("blackPanelLeft", &TitleIntro::blackPanelLeft)
        .field("blackPanelRight", &TitleIntro::blackPanelRight)
        .field("blackPanelAll", &TitleIntro::blackPanelAll)
        .field("themeChangeButton", &TitleIntro::themeChangeButton)
        .field("screenButton", &TitleIntro::screenButton)
        .field("bgmSource", &TitleIntro::bgmSource)
        .field("sfxSource", &TitleIntro::sfxSource)
        .field("dayBGM", &TitleIntro::dayBGM)
        .field("nightBGM", &TitleIntro::nightBGM)
        .field("gameStartSFX", &TitleIntro::gameStartSFX);
    t.operation("EnableScreen", &TitleIntro::EnableScreen)
        .operation("ScreenStart", &TitleIntro::ScreenStart)
        .operation("NextScene", &TitleIntro::NextScene)
        .operation("NewbieOn", &TitleIntro::NewbieOn)
        .operation("NewbieOff", &TitleIntro::NewbieOff)
        .operation("ThemeChange", [](TitleIntro& c, const OperationArg& a) { c.ThemeChange(a.intValue != 0); })
        .operation("LogoRotate", [](TitleIntro& c, const OperationArg& a) { c.LogoRotate(a.intValue != 0); });
}

void TitleIntro::awake() {
    SecureStore& store = Preferences::secure();
    // A pause left over from a stage ends here.
    engine().clock().setTimeScale(1.0f);

    // Zero width hides the curtains; ScreenStart scales them back to full size.
    for (Image* curtain : {blackPanelLeft.get(), blackPanelRight.get()})
        if (curtain) curtain->gameObject().setLocalScale({0.0f, 1.0f});

    // A save without the flag counts as a first visit, so the title opens at night and the theme
    // button is hidden below.
    isNight = store.getBool(SaveKeys::newbie, true);
    SceneController::Init();
    // Every visit to the title restores a full set of lives for the chapter it resumes.
    store.setInt(SaveKeys::tempLife, kFreshLives);

    if (Button* button = themeChangeButton.get()) {
        if (isNight) button->gameObject().setActive(false);
        Ref<TitleIntro> self(this);
        button->addListener([self] {
            if (self) self->onThemeButton();
        });
    }
    ThemeChange(isNight);

    if (AudioSource* bgm = bgmSource.get()) {
        // Muting comes before play() so that a player who switched music off hears none of it; a
        // missing setting means sound on.
        if (!store.getBool(SaveKeys::bgm, true)) bgm->setMute(true);
    }
    if (AudioSource* sfx = sfxSource.get()) {
        if (!store.getBool(SaveKeys::sfx, true)) sfx->setMute(true);
    }
    if (AudioSource* bgm = bgmSource.get()) {
        bgm->setClip(isNight ? nightBGM : dayBGM);
        bgm->play();
    }
}

void TitleIntro::start() {
    if (UiText* text = startTxt.get()) {
        // These loops have no end of their own; ScreenStart has to kill them before it can fade
        // the text.
        tweens::fieldTo(text, &UiText::color, Color::black(), 0.8f).setLoops(-1, LoopType::Yoyo);
        tweens::fieldTo(text, &UiText::outlineColor, Color::white(), 0.8f).setLoops(-1, LoopType::Yoyo);
    }
    if (SpriteRenderer* chicken = chickenTranform.get()) {
        GameObject* o = &chicken->gameObject();
        tweens::moveBy(o, {0.0f, 0.3f}, 1.75f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
        // Width keeps time with the bob (1.75 seconds each way) while height takes 2, so the
        // squash keeps shifting. Full cycles last 3.5 and 4 seconds, which puts the two back in
        // step every 28 seconds.
        scaleAxisTo(o, true, 0.95f, 1.75f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
        scaleAxisTo(o, false, 0.95f, 2.0f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
    }
    LogoRotate(true);
    // The string is the name describe registers for EnableScreen, so the two must stay the same.
    invoke("EnableScreen", 2.0);
}

void TitleIntro::update() {
    // Keyboard and gamepad players start with the jump button once the screen takes taps.
    if (!screenArmed_ || isStarting) return;
    if (const Input* input = Input::instance(); input && input->getButtonDown("Jump")) ScreenStart();
}

void TitleIntro::onThemeButton() {
    // A finger on a touch screen also arrives as the mouse in the same frame:
    // one press must flip the theme once, not flip it back.
    const auto frame = engine().clock().frame();
    if (frame == lastThemeFlipFrame_) return;
    lastThemeFlipFrame_ = frame;
    // The old value is kept because isNight flips before the button's picture is chosen: going
    // from night to day gives the button dayThemeChange.
    const bool wasNight = isNight;
    isNight = !isNight;
    if (Button* button = themeChangeButton.get()) {
        if (auto* image = button->gameObject().getComponent<Image>())
            image->setSprite(wasNight ? dayThemeChange : nightThemeChange);
    }
    ThemeChange(isNight);
}

// Changes only the two sprites; isNight is left for the caller to keep in step.
void TitleIntro::ThemeChange(bool night) {
    if (SpriteRenderer* bg = dayNightBG.get()) bg->setSprite(night ? nightBG : dayBG);
    if (SpriteRenderer* chicken = chickenTranform.get()) chicken->setSprite(night ? nightChicken : dayChicken);
}

void TitleIntro::LogoRotate(bool right) {
    SpriteRenderer* sprite = logo.get();
    if (!sprite) return;
    Ref<TitleIntro> self(this);
    // Each finished swing starts the opposite one. A yoyo loop would return to the angle the logo
    // began at, whereas this goes to 6 first and then swings between 6 and -6. The chain ends when
    // the component or the logo is gone.
    tweens::rotateTo(&sprite->gameObject(), right ? kLogoAngle : -kLogoAngle, 2.0f)
        .setEase(Ease::InOutSine)
        .onComplete([self, right] {
            if (self) self->LogoRotate(!right);
        });
}

void TitleIntro::EnableScreen() {
    Button* button = screenButton.get();
    // Without a screen button screenArmed_ stays false, so update ignores the jump button as well.
    if (!button) return;
    Ref<TitleIntro> self(this);
    button->addListener([self] {
        if (self) self->ScreenStart();
    });
    screenArmed_ = true;
}

void TitleIntro::ScreenStart() {
    if (isStarting) return;
    // Set before any effect starts, so further taps and jump presses return early and the new-game
    // panel can no longer open or confirm.
    isStarting = true;

    if (AudioSource* sfx = sfxSource.get()) sfx->playOneShot(gameStartSFX, 1.0f);

    for (Image* curtain : {blackPanelLeft.get(), blackPanelRight.get()})
        if (curtain) tweens::scaleTo(&curtain->gameObject(), Vec2{1.0f, 1.0f}, 1.5f);
    if (SpriteRenderer* sprite = logo.get())
        tweens::fieldTo(sprite, &SpriteRenderer::color, withAlpha(sprite->color, 0.0f), 2.5f);

    Ref<TitleIntro> self(this);
    // Second half of the exit. A missing panel skips the fade and a missing text skips the wait
    // before it, so NextScene is reached either way. With both present it runs after 2.5 + 0.75 =
    // 3.25 seconds, well after the curtains close at 1.5.
    auto toBlack = [self] {
        if (!self) return;
        Image* panel = self->blackPanelAll.get();
        if (!panel) {
            self->NextScene();
            return;
        }
        tweens::fieldTo(panel, &Image::color, withAlpha(panel->color, 1.0f), 0.75f).onComplete([self] {
            if (self) self->NextScene();
        });
    };
    UiText* text = startTxt.get();
    if (!text) {
        toBlack();
        return;
    }
    // The endless colour pulse would fight the fade for the same field. It must be killed before
    // the fade is created, since killAll would take the fade with it.
    tweens::killAll(&text->gameObject());
    tweens::fieldTo(text, &UiText::color, withAlpha(text->color, 0.0f), 2.5f).onComplete(toBlack);
}

void TitleIntro::NextScene() {
    SecureStore& store = Preferences::secure();
    PoolManager::ResetPool();
    const bool ending = store.getBool(SaveKeys::ending, false);
    // An unseen ending wins over any saved map. Otherwise map 0 goes to the story scene, map 3
    // with selecting unset resumes in InGame, and map 3 with selecting set returns to the chicken
    // choice.
    if (store.getInt(SaveKeys::saveMapid, 0) == 0 || ending) {
        if (ending) SceneController::isTitleToEnding = true;
        engine().scenes().loadScene("TextCutScenes");
    } else if (!store.getBool(SaveKeys::selecting, false)) {
        SceneController::LoadScene("InGame");
    } else {
        PoolManager::ResetPool();
        engine().scenes().loadScene("ChickenSelectScene");
    }
}

// Rewrites the stored progress only: the sound settings are kept, and the title on screen does not
// change until its scene is loaded again and awake reads the new values.
void TitleIntro::NewbieOn() {
    SecureStore& store = Preferences::secure();
    store.setBool(SaveKeys::newbie, true);
    store.setInt(SaveKeys::tempLife, kFreshLives);
    // Map 0 is what makes NextScene open the story scene again.
    store.setInt(SaveKeys::saveMapid, 0);
    store.setString(SaveKeys::remainChicken, SaveKeys::fullParty);
    store.setInt(SaveKeys::saveCurrentChickenIndex, -1);
    store.setBool(SaveKeys::ending, false);
    store.setBool(SaveKeys::selecting, false);
    store.setInt(SaveKeys::bakSukEndingCount, 0);
    store.setInt(SaveKeys::otherEndingCount, 0);
}

void TitleIntro::NewbieOff() { Preferences::secure().setBool(SaveKeys::newbie, false); }

}  // namespace hl
