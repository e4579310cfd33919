#pragma once
// The chicken select screen: the surviving party stands in the chapter's
// picture, a few of them say a line about the friend they lost (or, before
// the first chapter, something cheerful), then the player taps a chicken to
// see its portrait and power, and starts the chapter with it.
//
// From the first frame until the start, "select.selecting" is stored true so
// that a restart from the title comes straight back here.
#include <array>
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class AudioSource;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class UiText;

class ChickenSelectScript : public Component {
public:
    // The canvas is 1920x1080 under a camera of orthographic size 5: one world
    // unit of the panel's slide is 108 canvas pixels.
    static constexpr float kCanvasPixelsPerUnit = 108.0f;
    static constexpr int kNoChicken = 5;  // the empty entry of chickenName

    bool isPanelShow = false;
    int curAbility = 0;
    Ref<AudioSource> BGMSource;
    Ref<AudioSource> SFXSource;
    std::vector<Ref<GameObject>> Stage;
    std::vector<std::string> chicken;
    std::vector<int> livingChicken;
    int curChapter = 0;
    std::vector<int> randChicken;
    std::vector<int> randChickenIdx;
    std::vector<int> randTalk;
    bool canSkipTalk = false;
    std::vector<Ref<GameObject>> chickens;

    // The chicken's look in the slots of the picture, each indexed by chicken.
    std::vector<std::string> chickens_0BtnSprites;
    std::vector<std::string> chickens_38BtnSprites;
    std::vector<std::string> chickens_15BtnSprites;
    std::vector<std::string> chickens_30BtnSprites;
    std::vector<std::string> chickens_35BtnSprites;
    std::vector<std::string> chickens_29BtnSprites;
    std::vector<std::string> chickens_1BtnSprites;
    std::vector<std::string> chickens_26BtnSprites;
    std::vector<std::string> chickenSprites;
    std::vector<std::string> abilityIconSprites;

    Ref<CanvasGroup> selectImgs;
    Ref<RectTransform> abilityPanel;
    Ref<Image> playerSprite;
    Ref<Image> abilityIcon;
    Ref<UiText> playerName;
    Ref<UiText> playerAbilityName;
    Ref<UiText> playerAbilityExplain;
    Ref<Image> blackBG;
    Ref<GameObject> selectTxt;  // the prompt: a ribbon and its caption, faded as one
    Ref<Image> blockTouchPanel;
    // Optional: the "touch to go on" caption, shown while the screen waits for that tap.
    Ref<GameObject> goOnHint;

    // From assets/data/chicken_select_dialogue.json, read at awake.
    std::vector<std::string> chickenName = std::vector<std::string>(kNoChicken + 1);
    std::array<std::array<std::string, 5>, 2> abilityExplain;  // titles, then explanations
    std::array<std::array<std::string, 6>, 5> deadTalking;     // by speaker, then column
    float defaultAbilityPanelPosX = 0.0f;
    float movedAbilityPanelPosX = 0.0f;
    int deadChickenIdx = kNoChicken;

    static void describe(TypeBuilder<ChickenSelectScript>& t);

    void awake() override;
    void start() override;

    // Slot buttons pass their slot; the panel's close control passes -1.
    void StartPanel(int selectIdx);
    // The tap that goes on after the talk.
    void SelectReadyBtn();
    // The start button on the ability panel.
    void GameStart();

    // How many chickens speak in a party of n before clamping: n/2 .. n - n/2 + 1 (exclusive).
    static int drawSpeakerCount(int n, int roll);

    // What the screen shows, for the driver and tests.
    std::string bubbleText(int slot) const;
    bool bubbleShown(int slot) const;
    bool panelMoving() const;

private:
    void SetSprite(int curStage);
    Task ShowTalk(int randCount);
    Task SelectReady();
    Task ClickAnimation();

    GameObject* pictureGroup() const;  // the chapter's group, or null
    GameObject* slotObject(int slot) const;
    GameObject* tapHint(int slot) const;
    GameObject* bubble(int slot) const;
    const std::vector<std::string>* poseSet(int chapter, int slot) const;
    std::string lostName() const;
    void hideBubbles();
    void setPanelX(float worldX);
    float panelX() const;
};

}  // namespace hl
