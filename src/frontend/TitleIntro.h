#pragma once
// The title screen: a day or night picture with a bobbing chicken, a rocking
// logo and a pulsing start text. A tap anywhere (once the screen is armed,
// two seconds in) closes the curtains, fades to black and opens the scene the
// saved progress calls for. It also holds the new-game reset.
#include <cstdint>
#include <string>

#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class AudioSource;
class Button;
class Image;
class SpriteRenderer;
class UiText;

class TitleIntro : public Component {
public:
    bool isNight = true;
    bool isStarting = false;

    // Editor-set. The picture (background, chicken, logo) lives in the world so
    // the logo can rock; curtains, texts and buttons live on the canvas.
    Ref<SpriteRenderer> dayNightBG;
    std::string dayChicken, nightChicken;
    std::string dayBG, nightBG;
    std::string dayThemeChange, nightThemeChange;
    Ref<UiText> startTxt;
    Ref<SpriteRenderer> chickenTranform;
    Ref<SpriteRenderer> logo;
    Ref<Image> blackPanelLeft, blackPanelRight;
    Ref<Image> blackPanelAll;
    Ref<Button> themeChangeButton;
    Ref<Button> screenButton;
    Ref<AudioSource> bgmSource, sfxSource;
    std::string dayBGM, nightBGM;
    std::string gameStartSFX;

    static void describe(TypeBuilder<TitleIntro>& t);

    void awake() override;
    void start() override;
    void update() override;

    void ThemeChange(bool night);
    void LogoRotate(bool right);
    void EnableScreen();
    void ScreenStart();
    void NextScene();
    void NewbieOn();
    void NewbieOff();

    // The screen takes the start tap (EnableScreen has run).
    bool screenArmed() const { return screenArmed_; }

private:
    void onThemeButton();

    bool screenArmed_ = false;
    std::int64_t lastThemeFlipFrame_ = -1;
};

}  // namespace hl
