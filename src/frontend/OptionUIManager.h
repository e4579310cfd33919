#pragma once
// The pause menu of a stage: pause and resume (the game's time stops and the
// effect sources fall silent while it shows), the settings page with its
// sound page (music and effects switches, saved and applied to every source
// of the stage at once) and the credits page, and quitting. Pages fade on
// real time so they move while the game stands still.
#include <string>
#include <vector>

#include "frontend/OptionBtnIdx.h"
#include "frontend/SoundSetting.h"
#include "platform/core/ComponentDecl.h"
#include "platform/tween/TweenSequenceHandle.h"

namespace hl {

class CanvasGroup;
class Image;
class Button;

class OptionUIManager : public Component {
public:
    // The page fades of the latest menu step; a new step first completes the
    // previous one, so quick presses never leave a page half faded.
    TweenSequenceHandle optionSequence;
    Ref<CanvasGroup> pausePanel;
    Ref<CanvasGroup> pausePopup;
    Ref<CanvasGroup> settingPanel;
    Ref<CanvasGroup> defaultPanel;
    Ref<CanvasGroup> soundPanel;
    Ref<CanvasGroup> creditPanel;
    std::vector<Ref<Image>> soundBtnImage;  // 0 music switch, 1 effects switch
    std::vector<std::string> BGM;           // music switch sprites: 0 on, 1 off
    std::vector<std::string> SFX;           // effects switch sprites: 0 on, 1 off
    Ref<Button> pauseBtn;
    Ref<Button> resumeBtn;
    Ref<Button> settingBtn;
    Ref<Button> soundBtn;
    Ref<Button> bgmBtn;
    Ref<Button> sfxBtn;
    Ref<Button> creditBtn;
    bool BGMSound = true;
    bool SFXSound = true;
    float beforeTimeScale = 1.0f;

    static constexpr float kFadeSeconds = 0.3f;

    static void describe(TypeBuilder<OptionUIManager>& t);

    void start() override;
    void update() override;

    void Pause();
    void Resume();
    void OnBtn(OptionBtnIdx btnIdx, CanvasGroup* exitCvsGroup = nullptr, CanvasGroup* openCvsGroup = nullptr);
    void OpenUI(CanvasGroup* cvsGroup, bool isOpen, float time);
    void OnSoundBtn(SoundSetting sound);
    void RefreshSoundBtn();
    void GameExit();

    bool isMenuShown() const;

private:
    void newStep();
    void queueFade(CanvasGroup* group, float alpha, float time);
};

}  // namespace hl
