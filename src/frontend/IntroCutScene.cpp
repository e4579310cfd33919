/*
 * Plays the story scene as a chain of coroutines: the intro, or one of two endings picked from
 * saved values in awake and startEnding. RunLines shows a line through ShowText and waits for
 * isFinished, which SkipText brings about once the player taps a fully typed line. Both modes
 * share the text, picture and marker code, and small accessors pick the intro or ending widgets by
 * type, so type must be settled before they are used. The leaving flag lets only one call of
 * LoadScene or EndingEnd change the scene.
 */
#include "frontend/IntroCutScene.h"

#include <algorithm>

#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SecureStore.h"
#include "platform/sound/AudioSource.h"
#include "platform/tween/TextReveal.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace hl {

namespace {

constexpr float kBlockFade = 1.5f;
constexpr float kPanelFade = 2.0f;
constexpr float kLogoFade = 5.0f;
constexpr float kWarpFlash = 1.5f;

// A null group is allowed and gives an empty handle, so callers can pass a ref's get() without
// checking it first.
TweenHandle fadeGroup(CanvasGroup* group, float to, float duration) {
    if (!group) return {};
    return tweens::propertyTo(group, [](const CanvasGroup& g) { return g.alpha; }, &CanvasGroup::setAlpha, to,
                              duration);
}

TweenHandle fadeImage(Image* image, float to, float duration) {
    if (!image) return {};
    return tweens::propertyTo(image, &Image::alpha, &Image::setAlpha, to, duration);
}

// A picture fades through its group when it has one, else through its image.
TweenHandle fadePicture(GameObject* picture, float to, float duration) {
    if (!picture) return {};
    if (auto* group = picture->getComponent<CanvasGroup>()) return fadeGroup(group, to, duration);
    return fadeImage(picture->getComponent<Image>(), to, duration);
}

// "{chicken}" in a sprite name is the chicken's colour name.
std::string withColour(std::string sprite, int chicken) {
    // Only the first "{chicken}" is replaced, and a name without it comes back unchanged.
    constexpr std::string_view key = "{chicken}";
    if (const auto at = sprite.find(key); at != std::string::npos) sprite.replace(at, key.size(), StoryScript::colourName(chicken));
    return sprite;
}

// Looks for the group before the image, in the same order as fadePicture, so the alpha set here is
// the one a later fade starts from. The image branch also resets the tint to white.
void setPictureAlpha(GameObject* picture, float alpha) {
    if (!picture) return;
    if (auto* group = picture->getComponent<CanvasGroup>()) group->setAlpha(alpha);
    else if (auto* image = picture->getComponent<Image>()) image->setColor({1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace

void IntroCutScene::describe(TypeBuilder<IntroCutScene>& t) {
    t.field("BGMSource", &IntroCutScene::BGMSource)
        .field("SFXSource", &IntroCutScene::SFXSource)
        .field("IntroBGM", &IntroCutScene::IntroBGM)
        .field("EndingBGM", &IntroCutScene::EndingBGM)
        .field("intro", &IntroCutScene::intro)
        .field("ending", &IntroCutScene::ending)
        .field("intro_blockPanelAll", &IntroCutScene::intro_blockPanelAll)
        .field("intro_skipBtn", &IntroCutScene::intro_skipBtn)
        .field("intro_msgBox", &IntroCutScene::intro_msgBox)
        .field("intro_subtitleTxt", &IntroCutScene::intro_subtitleTxt)
        .field("intro_subtitleConfirm", &IntroCutScene::intro_subtitleConfirm)
        .field("intro_cutScenes", &IntroCutScene::intro_cutScenes)
        .field("intro_godnessBless", &IntroCutScene::intro_godnessBless)
        .field("intro_logoImg", &IntroCutScene::intro_logoImg)
        .field("intro_cameraPositions", &IntroCutScene::intro_cameraPositions)
        .field("ending_blockPanelAll", &IntroCutScene::ending_blockPanelAll)
        .field("endingMoveBG", &IntroCutScene::endingMoveBG)
        .field("ending_msgBox", &IntroCutScene::ending_msgBox)
        .field("ending_subtitleTxt", &IntroCutScene::ending_subtitleTxt)
        .field("ending_subtitleConfirm", &IntroCutScene::ending_subtitleConfirm)
        .field("ending_cutScenes", &IntroCutScene::ending_cutScenes)
        .field("ending_halfBlack", &IntroCutScene::ending_halfBlack)
        .field("ending_cutScene_bg", &IntroCutScene::ending_cutScene_bg)
        .field("ending_logoImg", &IntroCutScene::ending_logoImg)
        .field("ending_clockBG", &IntroCutScene::ending_clockBG)
        .field("ending_clockBG_warpEnter", &IntroCutScene::ending_clockBG_warpEnter)
        .field("ending_farmBG", &IntroCutScene::ending_farmBG)
        .field("ending_pictureImgs", &IntroCutScene::ending_pictureImgs)
        .field("ending_chickenImgs", &IntroCutScene::ending_chickenImgs)
        .field("ending_subImages", &IntroCutScene::ending_subImages)
        .runtimeField("godnessColor", &IntroCutScene::godnessColor)
        .runtimeField("chickenColors", &IntroCutScene::chickenColors)
        .runtimeField("ending_cutScenes_sprites", &IntroCutScene::ending_cutScenes_sprites)
        .runtimeField("currentText", &IntroCutScene::currentText)
        .runtimeField("isText", &IntroCutScene::isText)
        .runtimeField("isTextEnd", &IntroCutScene::isTextEnd)
        .runtimeField("isFinished", &IntroCutScene::isFinished)
        .runtimeField("isImageKeep", &IntroCutScene::isImageKeep)
        .runtimeField("cutSceneIndex", &IntroCutScene::cutSceneIndex)
        .runtimeField("chickenIndex", &IntroCutScene::chickenIndex)
        .runtimeField("scriptName", &IntroCutScene::scriptName)
        .runtimeField("lineIndex", &IntroCutScene::lineIndex)
        .runtimeField("lineCount", &IntroCutScene::lineCount)
        .operation("Skip", &IntroCutScene::Skip)
        .operation("EndScene", &IntroCutScene::EndScene)
        .operation("LoadScene", &IntroCutScene::LoadScene)
        .operation("EndingEnd", &IntroCutScene::EndingEnd);
}

// Settles everything start depends on: the mute state, the chicken, the story type and the script.
// The chicken must be known before the ending is counted, because it decides which counter goes
// up.
void IntroCutScene::awake() {
    SecureStore& store = Preferences::secure();
    // A stage may have been left frozen (the temple door's fade).
    engine().clock().setTimeScale(1.0f);

    if (!store.getBool(SaveKeys::sfx, true))
        if (AudioSource* sfx = SFXSource.get()) sfx->setMute(true);
    if (!store.getBool(SaveKeys::bgm, true))
        if (AudioSource* bgm = BGMSource.get()) bgm->setMute(true);

    // -1 means that no chicken is saved and quietly becomes the pink one. Other values outside 0
    // to kChickens - 1 do the same with a warning, so chickenIndex is a valid index from here on.
    const int stored = store.getInt(SaveKeys::saveCurrentChickenIndex, -1);
    chickenIndex = stored == -1 ? kPinkChicken : stored;
    if (chickenIndex < 0 || chickenIndex >= StoryScript::kChickens) {
        // Only a debug-written store holds such a value; the story needs a chicken it can draw.
        Log::warning("saved key '{}': {} is not a chicken; the story is the pink chicken's",
                     SaveKeys::saveCurrentChickenIndex, stored);
        chickenIndex = kPinkChicken;
    }

    // The flag stays set until EndingEnd clears it, so an ending left halfway opens as an ending
    // again.
    if (store.getBool(SaveKeys::ending, false)) {
        type = CutSceneType::ENDING;
        // An ending resumed from the title was counted when it first opened.
        if (!SceneController::isTitleToEnding) {
            const std::string_view key =
                chickenIndex == StoryScript::kWhite ? SaveKeys::bakSukEndingCount : SaveKeys::otherEndingCount;
            store.setInt(key, store.getInt(key, 0) + 1);
        }
    }

    story_ = StoryScript::load();
    godnessColor = story_.godnessColor;
    chickenColors.assign(story_.chickenColors.begin(), story_.chickenColors.end());
}

void IntroCutScene::start() {
    if (GameObject* i = intro.get()) i->setActive(type == CutSceneType::INTRO);
    if (GameObject* e = ending.get()) e->setActive(type == CutSceneType::ENDING);
    if (type == CutSceneType::ENDING) {
        startEnding();
        return;
    }
    if (AudioSource* bgm = BGMSource.get()) {
        bgm->setClip(IntroBGM);
        bgm->play();
    }
    // The pictures start clear because ShowText only fades towards full alpha. One left visible
    // would show before its line.
    for (const auto& picture : intro_cutScenes)
        if (Image* image = picture.get()) image->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    if (CanvasGroup* box = msgBox()) box->setAlpha(0.0f);
    if (CanvasGroup* m = marker()) {
        m->setAlpha(0.0f);
        m->gameObject().setActive(false);
    }
    if (GameObject* cam = camera(); cam && !intro_cameraPositions.empty()) cam->setPosition(intro_cameraPositions.front());
    if (Image* block = intro_blockPanelAll.get()) {
        // Starts fully black and clears over kBlockFade seconds, which hides the setup above.
        block->setColor(Color::black());
        fadeImage(block, 0.0f, kBlockFade);
    }
    scriptName = "Tutorial";
    startSequence(Tutorial());

    Button* skip = intro_skipBtn.get();
    // A missing key counts as a newcomer, so the skip button stays hidden until newbie has been
    // stored as false, as EndScene does when the intro has run to its end.
    const bool seenBefore = !Preferences::secure().getBool(SaveKeys::newbie, true);
    if (skip) {
        skip->gameObject().setActive(seenBefore);
        if (seenBefore) {
            // The listener holds a Ref and tests it, so a press after this component is gone does
            // nothing.
            Ref<IntroCutScene> self(this);
            skip->addListener([self] {
                if (self) self->Skip();
            });
        }
    }
}

void IntroCutScene::update() {
    // The keys are taken only while a skip is possible. With the button hidden or the skip already
    // running, Escape is left for other users of the input.
    if (type == CutSceneType::INTRO && skipKeyThisFrame() && skipAvailable()) {
        // The skip takes the key: the quit popup, which Escape opens on every other screen, must not open too.
        if (Input* input = Input::instance()) {
            input->take(Key::Escape);
            input->take(Key::Back);
        }
        Skip();
    }
    SkipText();
}

bool IntroCutScene::tapThisFrame() const {
    const Input* input = Input::instance();
    if (!input) return false;
    return input->pointerPressed() || input->getKeyDown(Key::Jump) || input->getKeyDown(Key::Enter);
}

bool IntroCutScene::skipKeyThisFrame() const {
    const Input* input = Input::instance();
    return input && (input->getKeyDown(Key::Escape) || input->getKeyDown(Key::Back));
}

// Ties the key to the button: a player who is not shown the button cannot skip with Escape either.
// The two flags also refuse a second skip while the first is fading out.
bool IntroCutScene::skipAvailable() const {
    const Button* skip = intro_skipBtn.get();
    return type == CutSceneType::INTRO && !skipping && !leaving && skip && skip->gameObject().activeInHierarchy() &&
           skip->interactable;
}

UiText* IntroCutScene::caption() const {
    return type == CutSceneType::INTRO ? intro_subtitleTxt.get() : ending_subtitleTxt.get();
}

CanvasGroup* IntroCutScene::marker() const {
    return type == CutSceneType::INTRO ? intro_subtitleConfirm.get() : ending_subtitleConfirm.get();
}

CanvasGroup* IntroCutScene::msgBox() const {
    return type == CutSceneType::INTRO ? intro_msgBox.get() : ending_msgBox.get();
}

Image* IntroCutScene::blockPanel() const {
    return type == CutSceneType::INTRO ? intro_blockPanelAll.get() : ending_blockPanelAll.get();
}

// Gives null for a negative index, one past the end or an empty ref, and callers take null as a
// line without a picture. The intro list holds images and the ending list holds groups, so the
// shared result is the game object and fadePicture finds out which it has.
GameObject* IntroCutScene::pictureAt(int index) const {
    if (index < 0) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (type == CutSceneType::INTRO) {
        Image* image = i < intro_cutScenes.size() ? intro_cutScenes[i].get() : nullptr;
        return image ? &image->gameObject() : nullptr;
    }
    CanvasGroup* group = i < ending_cutScenes.size() ? ending_cutScenes[i].get() : nullptr;
    return group ? &group->gameObject() : nullptr;
}

// Looked up by name on each call and may be null, so callers test it.
GameObject* IntroCutScene::camera() const { return engine().scene().find("Main Camera"); }

// Measured with the same visibleLength as lineCharacters, so the two can be compared to see how
// far the typing has come.
std::size_t IntroCutScene::typedCharacters() const {
    const UiText* text = caption();
    return text ? TextReveal::visibleLength(text->text) : 0;
}

std::size_t IntroCutScene::lineCharacters() const { return TextReveal::visibleLength(currentText); }

// Fades the marker between 0 and 1 without end, until ShowText kills the tween for the next line.
// Older tweens are killed first, as two loops would fight over the same alpha.
void IntroCutScene::blinkMarker() {
    CanvasGroup* m = marker();
    if (!m) return;
    m->gameObject().setActive(true);
    tweens::killAll(&m->gameObject());
    m->setAlpha(0.0f);
    fadeGroup(m, 1.0f, kMarkerBlink).setLoops(-1, LoopType::Yoyo);
}

// Starts one line and returns at once. isText lets SkipText react to taps, and isTextEnd decides
// whether a tap finishes the typing or closes the line. afterAction is only stored here: it runs
// when the line is closed, not when its text is complete.
void IntroCutScene::ShowText(const std::string& text, float dur, bool keepImg, std::function<void()> afterAction) {
    isImageKeep = keepImg;
    isText = true;
    isTextEnd = false;
    action = std::move(afterAction);
    currentText = text;

    if (CanvasGroup* m = marker()) {
        tweens::killAll(&m->gameObject());
        m->setAlpha(0.0f);
        m->gameObject().setActive(false);
    }
    UiText* shown = caption();
    if (shown) shown->setText("");

    // If the line before kept its picture, cutSceneIndex has not moved, so this is the same
    // picture, and fading it to 1 just leaves it on screen.
    if (GameObject* picture = pictureAt(cutSceneIndex)) {
        picture->setActive(true);
        fadePicture(picture, 1.0f, kPictureFade);
    }
    if (type == CutSceneType::INTRO) fadeGroup(intro_godnessBless.get(), 1.0f, kPictureFade);

    // Without a caption there is nothing to type, so the line counts as typed at once and waits
    // for the closing tap.
    if (!shown) {
        completeTyping();
        return;
    }
    Ref<UiText> target(shown);
    Ref<IntroCutScene> self(this);
    textTween = tweens::typeText(&shown->gameObject(), [target](const std::string& s) {
                    if (UiText* t = target.get()) t->setText(s);
                }, text, dur)
                    .onComplete([self] {
                        // Does nothing if a tap has already finished the line, so the marker is
                        // not started a second time.
                        if (!self || self->isTextEnd) return;
                        self->isTextEnd = true;
                        self->blinkMarker();
                    });
}

// Sets isTextEnd before killing the tween, so that the tween's completion callback would return at
// once if it still ran. The full text is then written, since the tween may have stopped partway
// through the line.
void IntroCutScene::completeTyping() {
    isTextEnd = true;
    textTween.kill();
    if (UiText* shown = caption()) shown->setText(currentText);
    blinkMarker();
}

void IntroCutScene::SkipText() {
    if (!isText || !tapThisFrame()) return;
    if (!isTextEnd) {
        // The first tap only finishes the typing.
        completeTyping();
        return;
    }
    // Cleared at once, so further taps while the picture fades out are ignored until ShowText
    // starts the next line.
    isText = false;
    // Moved out and cleared before it is called, so the action of one line cannot run again for
    // another.
    std::function<void()> after = std::move(action);
    action = nullptr;
    Ref<IntroCutScene> self(this);
    GameObject* picture = pictureAt(cutSceneIndex);
    auto closePicture = [&] {
        // With cutSceneIndex at 2, a kept picture finishes the line at once and the index stays 2.
        // A line with no picture also finishes at once, but the index becomes 3. A picture that is
        // not kept finishes the line only after its fade-out, and then the index becomes 3.
        if (isImageKeep || !picture) {
            isFinished = true;
            if (!picture && !isImageKeep) ++cutSceneIndex;
            return;
        }
        // The fade goes on after this call returns, so both objects are held by Ref and tested.
        // The flag and the index change in the same callback, so RunLines resumes with the index
        // already moved on.
        Ref<GameObject> shown(picture);
        fadePicture(picture, 0.0f, kPictureFade).onComplete([self, shown] {
            if (!self) return;
            self->isFinished = true;
            if (GameObject* p = shown.get()) p->setActive(false);
            ++self->cutSceneIndex;
        });
    };
    if (type == CutSceneType::INTRO) {
        if (GameObject* cam = camera()) {
            // Ends any earlier move before a new one starts, so quick taps do not leave two moves
            // pulling at the camera.
            tweens::completeAll(cam);
            // Worked out before closePicture, which may raise the index itself. With the index at
            // 2 the camera heads for position 3, and past the end of the list it stays where it
            // is.
            const auto next = static_cast<std::size_t>(cutSceneIndex + 1);
            if (next < intro_cameraPositions.size()) tweens::moveTo(cam, intro_cameraPositions[next], kCameraStep);
        }
        closePicture();
        if (after) after();
        fadeGroup(intro_godnessBless.get(), 0.0f, kPictureFade);
    } else {
        closePicture();
        if (after) after();
    }
}

void IntroCutScene::HidePanel(bool isHide, float dur) { fadeGroup(msgBox(), isHide ? 0.0f : 1.0f, dur); }

// Takes the lines by value because the coroutine outlives the call expression: the copy lives in
// its frame, so the reference to the current line stays valid across co_await, even when the
// caller passed a temporary.
Task IntroCutScene::RunLines(std::vector<StoryScript::Line> lines) {
    lineCount = static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const StoryScript::Line& line = lines[i];
        lineIndex = static_cast<int>(i);
        // Must be cleared before ShowText. The true left by the previous line would otherwise let
        // the wait below pass at once and run through the script without taps.
        isFinished = false;
        const StoryScript::After then = line.then;
        ShowText(story_.shownText(line, chickenIndex), line.typing, line.keep, [this, then] { runAfter(then); });
        co_await WaitUntil{[this] { return isFinished; }};
    }
}

// The waits are fixed times that run beside the fades and do not wait for them, so a longer fade
// needs a longer wait. The first line comes after 7 + 2 = 9 seconds, and the part after the last
// line takes 3 + 5 + 2.5 + 9 + 7 + 4 = 30.5 seconds.
Task IntroCutScene::Tutorial() {
    co_await WaitSeconds{7.0};
    HidePanel(false, kPanelFade);
    co_await WaitSeconds{2.0};
    co_await RunLines(story_.tutorial);
    HidePanel(true, kPanelFade);
    co_await WaitSeconds{3.0};
    // Unless the last line kept its picture, the index now points one past it, so this shows one
    // more picture without text. If the list has no such entry, the pause still passes with
    // nothing shown.
    if (GameObject* last = pictureAt(cutSceneIndex)) {
        last->setActive(true);
        fadePicture(last, 1.0f, kPictureFade);
    }
    co_await WaitSeconds{5.0};
    if (GameObject* last = pictureAt(cutSceneIndex)) fadePicture(last, 0.0f, kPictureFade);
    co_await WaitSeconds{2.5};
    if (Image* logo = intro_logoImg.get()) {
        logo->gameObject().setActive(true);
        logo->setAlpha(0.0f);
        // The 5 second fade sits inside the 9 second wait, which leaves the logo at full strength
        // for about 4 seconds.
        fadeImage(logo, 1.0f, kLogoFade);
    }
    if (GameObject* cam = camera(); cam && !intro_cameraPositions.empty()) {
        tweens::completeAll(cam);
        tweens::moveTo(cam, intro_cameraPositions.back(), kCameraStep);
    }
    co_await WaitSeconds{9.0};
    fadeImage(intro_logoImg.get(), 0.0f, kLogoFade);
    co_await WaitSeconds{7.0};
    fadeImage(intro_blockPanelAll.get(), 1.0f, kBlockFade);
    if (AudioSource* bgm = BGMSource.get()) tweens::volumeTo(bgm, 0.0f, kBlockFade);
    co_await WaitSeconds{4.0};
    EndScene();
}

// Fades to black and then leaves through LoadScene, not EndScene, so a skip does not write the
// newbie key.
void IntroCutScene::Skip() {
    if (skipping || leaving) return;
    skipping = true;
    cancelInvoke();
    stopAllSequences();  // the script stops where it is; only the fade goes on
    if (Button* skip = intro_skipBtn.get()) skip->setInteractable(false);
    Ref<IntroCutScene> self(this);
    Image* block = intro_blockPanelAll.get();
    if (!block) {
        LoadScene();
        return;
    }
    // Drops the opening fade if it is still running, since it would pull the panel back to clear
    // while the next fade darkens it.
    tweens::killAll(&block->gameObject());
    fadeImage(block, 1.0f, kBlockFade).onComplete([self] {
        if (self) self->LoadScene();
    });
}

// The regular end of the intro. newbie is stored before the scene changes, and start reads it next
// time to offer the skip button.
void IntroCutScene::EndScene() {
    Preferences::secure().setBool(SaveKeys::newbie, false);
    LoadScene();
}

// Goes to "InGame" when a chicken is saved or the target map is 0, otherwise to the chicken
// select. For example, no saved chicken (-1) with target map 2 leads to the select, while -1 with
// map 0 goes straight into the game.
void IntroCutScene::LoadScene() {
    if (leaving) return;
    leaving = true;
    if (Preferences::secure().getInt(SaveKeys::saveCurrentChickenIndex, -1) != -1 || SceneController::targetMapId == 0) {
        SceneController::LoadScene("InGame");
    } else {
        PoolManager::ResetPool();
        engine().scenes().loadScene("ChickenSelectScene");
    }
}

// --- the endings ---

void IntroCutScene::placePictures() {
    // The list depends on scriptName, so startEnding sets that name before it calls this function.
    const std::vector<StoryScript::Picture>* list = story_.picturesFor(scriptName, chickenIndex);
    ending_cutScenes_sprites.clear();
    // Runs over the chicken slots and not the story's list, so with 5 slots and 3 pictures the
    // last two are cleared: their picture gets an empty sprite name and their chicken is switched
    // off.
    for (std::size_t i = 0; i < ending_chickenImgs.size(); ++i) {
        const StoryScript::Picture* p = list && i < list->size() ? &(*list)[i] : nullptr;
        if (Image* picture = i < ending_pictureImgs.size() ? ending_pictureImgs[i].get() : nullptr)
            picture->setSprite(p ? withColour(p->picture, chickenIndex) : std::string());
        // Holds one sprite name per chicken, in index order, or none if the picture has no
        // chicken. This is why chickenIndex can be used directly as the position below, and why a
        // filled list also means that p is not null.
        std::vector<std::string> versions;
        if (p && !p->chicken.empty())
            for (int c = 0; c < StoryScript::kChickens; ++c) {
                versions.push_back(withColour(p->chicken, c));
            }
        Image* chicken = ending_chickenImgs[i].get();
        if (chicken) {
            chicken->gameObject().setActive(!versions.empty());
            if (!versions.empty()) {
                chicken->setSprite(versions[static_cast<std::size_t>(chickenIndex)]);
                if (RectTransform* rect = chicken->rectTransform()) {
                    // chickenRect holds x, y, width and height in that order.
                    rect->setAnchoredPosition({p->chickenRect[0], p->chickenRect[1]});
                    rect->sizeDelta = {p->chickenRect[2], p->chickenRect[3]};
                }
                // A flip mirrors the chicken through a negative x scale, and the unflipped case
                // sets 1 again explicitly.
                chicken->gameObject().setLocalScale({p->flip ? -1.0f : 1.0f, 1.0f});
            }
        }
        ending_cutScenes_sprites.push_back(std::move(versions));
    }
}

// Prepares the ending widgets as start does for the intro, then picks the script and starts it.
// The pictures are placed before the sequence starts, so the first line already finds its sprites.
void IntroCutScene::startEnding() {
    if (AudioSource* bgm = BGMSource.get()) {
        bgm->setClip(EndingBGM);
        bgm->play();
    }
    for (std::size_t i = 0; i < ending_cutScenes.size(); ++i) setPictureAlpha(pictureAt(static_cast<int>(i)), 0.0f);
    if (CanvasGroup* box = msgBox()) box->setAlpha(0.0f);
    if (CanvasGroup* m = marker()) {
        m->setAlpha(0.0f);
        m->gameObject().setActive(false);
    }
    if (Image* block = ending_blockPanelAll.get()) {
        block->setColor(Color::black());
        fadeImage(block, 0.0f, kBlockFade);
    }
    SecureStore& store = Preferences::secure();
    // Must read the same counter that awake raised for this chicken. A stored 0 becomes 1 there
    // and plays "Ending"; the next time 1 becomes 2 and plays "EndingSec". A resumed ending is not
    // counted again, so it stays with the script it had.
    const int count = chickenIndex == StoryScript::kWhite ? store.getInt(SaveKeys::bakSukEndingCount, 0)
                                                          : store.getInt(SaveKeys::otherEndingCount, 0);
    // The count already holds this ending: the first of a group plays Ending, every later one EndingSec.
    scriptName = count >= 2 ? "EndingSec" : "Ending";
    placePictures();
    startSequence(scriptName == "EndingSec" ? EndingSec() : Ending());
}

// Shared by both endings; the first line follows after 2 + 4 + 2 + 2 = 10 seconds. The
// background's 3 second move ends within the 4 second wait, before the half black comes in.
Task IntroCutScene::EndingOpening() {
    co_await WaitSeconds{2.0};
    if (RectTransform* bg = endingMoveBG.get())
        tweens::propertyTo(bg, [](const RectTransform& r) { return r.anchoredPosition; },
                           &RectTransform::setAnchoredPosition, Vec2{0.0f, 0.0f}, 3.0f);
    co_await WaitSeconds{4.0};
    fadeImage(ending_halfBlack.get(), kHalfBlackAlpha, 1.0f);
    co_await WaitSeconds{2.0};
    HidePanel(false, kPanelFade);
    if (Image* bg = ending_cutScene_bg.get()) {
        bg->gameObject().setActive(true);
        fadeImage(bg, kCaptionBackdropAlpha, kPanelFade);
    }
    co_await WaitSeconds{2.0};
}

// Shared by both endings and takes 2.5 + 9 + 7 + 4 = 22.5 seconds. The screen is black after
// kBlockFade, but the music fade needs the whole last wait, so the scene must not change sooner.
Task IntroCutScene::EndingClose() {
    HidePanel(true, kPanelFade);
    fadeImage(ending_cutScene_bg.get(), 0.0f, kPanelFade);
    co_await WaitSeconds{2.5};
    if (Image* logo = ending_logoImg.get()) {
        logo->gameObject().setActive(true);
        logo->setAlpha(0.0f);
        fadeImage(logo, 1.0f, kLogoFade);
    }
    co_await WaitSeconds{9.0};
    fadeImage(ending_logoImg.get(), 0.0f, kLogoFade);
    co_await WaitSeconds{7.0};
    fadeImage(ending_blockPanelAll.get(), 1.0f, kBlockFade);
    if (AudioSource* bgm = BGMSource.get()) tweens::volumeTo(bgm, 0.0f, 4.0f);
    co_await WaitSeconds{4.0};
    EndingEnd();
}

Task IntroCutScene::Ending() {
    co_await EndingOpening();
    co_await RunLines(StoryScript::linesFor(story_.ending, chickenIndex));
    co_await EndingClose();
}

Task IntroCutScene::EndingSec() {
    co_await EndingOpening();
    co_await RunLines(StoryScript::linesFor(story_.endingSec, chickenIndex));
    co_await EndingClose();
}

// Called from SkipText as a line closes, so these changes run alongside the picture's fade-out.
// Each widget is tested on its own, and a missing one only drops its part of the effect.
void IntroCutScene::runAfter(StoryScript::After after) {
    switch (after) {
        case StoryScript::After::None: break;
        case StoryScript::After::ClockIn:
            if (CanvasGroup* clock = ending_clockBG.get()) {
                clock->gameObject().setActive(true);
                fadeGroup(clock, 1.0f, kPictureFade);
            }
            break;
        case StoryScript::After::Warp:
            if (GameObject* warp = ending_clockBG_warpEnter.get()) {
                // A flash of light that fades as the farm comes up.
                warp->setActive(true);
                if (auto* flash = warp->getComponent<Image>()) {
                    flash->setAlpha(1.0f);
                    fadeImage(flash, 0.0f, kWarpFlash);
                }
            }
            // The clock fades out over the same time as the farm fades in, so the two cross while
            // the flash is still dying away.
            fadeGroup(ending_clockBG.get(), 0.0f, kPictureFade);
            if (CanvasGroup* farm = ending_farmBG.get()) {
                farm->gameObject().setActive(true);
                fadeGroup(farm, 1.0f, kPictureFade);
            }
            break;
        case StoryScript::After::GiftIn:
            if (Image* gift = ending_subImages.empty() ? nullptr : ending_subImages[0].get()) {
                gift->gameObject().setActive(true);
                gift->setAlpha(0.0f);
                fadeImage(gift, 1.0f, kPictureFade);
            }
            break;
        case StoryScript::After::GiftOut:
            if (Image* gift = ending_subImages.empty() ? nullptr : ending_subImages[0].get()) {
                // The gift is switched off only when its fade is done, as doing it here would make
                // it vanish at once. The Ref covers the case that it is gone by then.
                Ref<GameObject> shown(&gift->gameObject());
                fadeImage(gift, 0.0f, kPictureFade).onComplete([shown] {
                    if (GameObject* g = shown.get()) g->setActive(false);
                });
            }
            break;
    }
}

// Clears the finished run before the title loads: the ending flag, the map, the party and the
// chicken. The map is reset both in SceneController and in the store, so the running game and the
// save agree. With the flag false, the next visit to this scene plays the intro.
void IntroCutScene::EndingEnd() {
    if (leaving) return;
    leaving = true;
    SecureStore& store = Preferences::secure();
    store.setBool(SaveKeys::ending, false);
    SceneController::targetMapId = 0;
    SceneController::isTitleToEnding = false;
    store.setInt(SaveKeys::saveMapid, 0);
    store.setString(SaveKeys::remainChicken, SaveKeys::fullParty);
    store.setInt(SaveKeys::saveCurrentChickenIndex, -1);
    PoolManager::ResetPool();
    engine().scenes().loadScene("Title");
}

}  // namespace hl
