#pragma once
// The story scene ("TextCutScenes"): captioned pictures, the intro at the
// start of every new game and one of the two endings after the temple.
//
// A caption is typed into the message box over its time; a tap (pointer,
// Enter, Space or the gamepad's south button) completes the typing, the next
// tap closes the line, fading its picture unless the picture is to stay, and
// lets the script go on. The scripts wait for the taps, never for a clock.
// The intro's skip button (Escape, the gamepad's Start or east button) is
// only there once the intro has been seen to its end. It runs before the
// other screens' components (assets/engine/execution_order.json) so that the
// key it takes for the skip reaches nobody else.
//
// The words, typing times and pictures of the scripts live in
// assets/data/story_script.json (StoryScript); this component runs them.
#include <functional>
#include <string>
#include <vector>

#include "frontend/StoryScript.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace hl {

class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class UiText;

class IntroCutScene : public Component {
public:
    enum class CutSceneType { INTRO = 0, ENDING = 1 };

    // Picture fades, the marker's blink and the camera's step between pictures.
    static constexpr float kPictureFade = 1.0f;
    static constexpr float kMarkerBlink = 0.75f;
    static constexpr float kCameraStep = 2.0f;
    static constexpr float kHalfBlackAlpha = 0.5411765f;  // 138/255
    static constexpr float kCaptionBackdropAlpha = 0.65f;
    static constexpr int kPinkChicken = 3;  // the story's chicken when none is stored

    CutSceneType type = CutSceneType::INTRO;
    Ref<AudioSource> BGMSource, SFXSource;
    std::string IntroBGM, EndingBGM;
    Ref<GameObject> intro, ending;

    Ref<Image> intro_blockPanelAll;
    Ref<Button> intro_skipBtn;
    Ref<CanvasGroup> intro_msgBox;
    Ref<UiText> intro_subtitleTxt;
    Ref<CanvasGroup> intro_subtitleConfirm;
    std::vector<Ref<Image>> intro_cutScenes;
    Ref<CanvasGroup> intro_godnessBless;
    Ref<Image> intro_logoImg;
    std::vector<Vec2> intro_cameraPositions;

    Ref<Image> ending_blockPanelAll;
    Ref<RectTransform> endingMoveBG;
    Ref<CanvasGroup> ending_msgBox;
    Ref<UiText> ending_subtitleTxt;
    Ref<CanvasGroup> ending_subtitleConfirm;
    std::vector<Ref<CanvasGroup>> ending_cutScenes;
    Ref<Image> ending_halfBlack;
    Ref<Image> ending_cutScene_bg;
    Ref<Image> ending_logoImg;
    Ref<CanvasGroup> ending_clockBG;
    Ref<GameObject> ending_clockBG_warpEnter;
    Ref<CanvasGroup> ending_farmBG;
    // The picture of each ending slot and the story chicken standing in it.
    std::vector<Ref<Image>> ending_pictureImgs;
    std::vector<Ref<Image>> ending_chickenImgs;
    std::vector<Ref<Image>> ending_subImages;  // 0: the goddess's gift

    // From the data file at awake.
    std::string godnessColor;
    std::vector<std::string> chickenColors;
    // One list per entry of ending_chickenImgs: that picture's chicken in five versions.
    std::vector<std::vector<std::string>> ending_cutScenes_sprites;

    // Run time.
    std::string currentText;
    bool isText = false;
    bool isTextEnd = false;
    bool isFinished = false;
    bool isImageKeep = false;
    std::function<void()> action;
    int cutSceneIndex = 0;
    int chickenIndex = kPinkChicken;
    std::string scriptName;  // "Tutorial", "Ending" or "EndingSec" once chosen
    int lineIndex = -1;      // the line of the script now up (or last up), from 0
    int lineCount = 0;
    bool skipping = false;
    bool leaving = false;
    TweenHandle textTween;

    static void describe(TypeBuilder<IntroCutScene>& t);

    void awake() override;
    void start() override;
    void update() override;

    // Puts a line up; `afterAction` runs when the player closes it.
    void ShowText(const std::string& text, float dur, bool keepImg, std::function<void()> afterAction = {});
    // The tap handling, each frame.
    void SkipText();
    void HidePanel(bool isHide, float dur);
    void Skip();
    void EndScene();
    void LoadScene();
    void EndingEnd();

    // For the driver and tests.
    bool skipAvailable() const;
    std::size_t typedCharacters() const;
    std::size_t lineCharacters() const;

private:
    Task Tutorial();
    Task Ending();
    Task EndingSec();
    Task RunLines(std::vector<StoryScript::Line> lines);
    Task EndingOpening();
    Task EndingClose();
    void startEnding();
    void placePictures();
    void runAfter(StoryScript::After after);
    void completeTyping();
    void blinkMarker();

    UiText* caption() const;
    CanvasGroup* marker() const;
    CanvasGroup* msgBox() const;
    GameObject* pictureAt(int index) const;
    Image* blockPanel() const;
    GameObject* camera() const;
    bool tapThisFrame() const;
    bool skipKeyThisFrame() const;

    StoryScript story_;
};

}  // namespace hl
