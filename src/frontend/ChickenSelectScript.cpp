/*
 * Runs the screen where the player picks the next chicken. awake() prepares names and lines, and
 * start() reads the surviving party and chapter, after which SetSprite() fills the picture and
 * draws the speakers. ShowTalk() then shows their bubbles and unlocks SelectReadyBtn(), which
 * leads through SelectReady() to ClickAnimation(). StartPanel() slides the ability card in or out
 * and records the choice in curAbility, which GameStart() saves. A slot number indexes
 * livingChicken, the picture's children and the select buttons alike, so these must stay in the
 * same order.
 */
#include "frontend/ChickenSelectScript.h"

#include <algorithm>

#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "frontend/ChickenSelectDialogue.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SecureStore.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace hl {

namespace {

constexpr float kDimAlpha = 0.74509805f;  // 190/255
constexpr float kPromptBob = -0.3f;       // world units

// Sets the alpha of each Graphic on root and on its descendants; other components keep theirs.
void setTreeAlpha(GameObject* root, float alpha) {
    if (!root) return;
    for (const auto& c : root->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->setAlpha(alpha);
    for (const auto& child : root->children()) setTreeAlpha(child.get(), alpha);
}

// Places `rect` so that its centre lands on `centre` (canvas pixels), whatever its anchors.
void centreOn(RectTransform& rect, Vec2 centre) {
    // Works by difference: if the centre is now at x 100 and should be at 160, an anchored x of 20
    // becomes 80. The anchors therefore need not be known.
    const Rect now = rect.layoutRect();
    const Vec2 shift{centre.x - now.center().x, centre.y - now.center().y};
    rect.setAnchoredPosition({rect.anchoredPosition.x + shift.x, rect.anchoredPosition.y + shift.y});
}

}  // namespace

void ChickenSelectScript::describe(TypeBuilder<ChickenSelectScript>& t) {
    t.runtimeField("isPanelShow", &ChickenSelectScript::isPanelShow)
        .runtimeField("curAbility", &ChickenSelectScript::curAbility)
        .field("BGMSource", &ChickenSelectScript::BGMSource)
        .field("SFXSource", &ChickenSelectScript::SFXSource)
        .field("Stage", &ChickenSelectScript::Stage)
        .runtimeField("chicken", &ChickenSelectScript::chicken)
        .runtimeField("livingChicken", &ChickenSelectScript::livingChicken)
        .runtimeField("curChapter", &ChickenSelectScript::curChapter)
        .runtimeField("randChicken", &ChickenSelectScript::randChicken)
        .runtimeField("randChickenIdx", &ChickenSelectScript::randChickenIdx)
        .runtimeField("randTalk", &ChickenSelectScript::randTalk)
        .runtimeField("canSkipTalk", &ChickenSelectScript::canSkipTalk)
        .field("chickens", &ChickenSelectScript::chickens)
        .field("chickens_0BtnSprites", &ChickenSelectScript::chickens_0BtnSprites)
        .field("chickens_38BtnSprites", &ChickenSelectScript::chickens_38BtnSprites)
        .field("chickens_15BtnSprites", &ChickenSelectScript::chickens_15BtnSprites)
        .field("chickens_30BtnSprites", &ChickenSelectScript::chickens_30BtnSprites)
        .field("chickens_35BtnSprites", &ChickenSelectScript::chickens_35BtnSprites)
        .field("chickens_29BtnSprites", &ChickenSelectScript::chickens_29BtnSprites)
        .field("chickens_1BtnSprites", &ChickenSelectScript::chickens_1BtnSprites)
        .field("chickens_26BtnSprites", &ChickenSelectScript::chickens_26BtnSprites)
        .field("chickenSprites", &ChickenSelectScript::chickenSprites)
        .field("abilityIconSprites", &ChickenSelectScript::abilityIconSprites)
        .field("selectImgs", &ChickenSelectScript::selectImgs)
        .field("abilityPanel", &ChickenSelectScript::abilityPanel)
        .field("playerSprite", &ChickenSelectScript::playerSprite)
        .field("abilityIcon", &ChickenSelectScript::abilityIcon)
        .field("playerName", &ChickenSelectScript::playerName)
        .field("playerAbilityName", &ChickenSelectScript::playerAbilityName)
        .field("playerAbilityExplain", &ChickenSelectScript::playerAbilityExplain)
        .field("blackBG", &ChickenSelectScript::blackBG)
        .field("selectTxt", &ChickenSelectScript::selectTxt)
        .field("blockTouchPanel", &ChickenSelectScript::blockTouchPanel)
        .field("goOnHint", &ChickenSelectScript::goOnHint)
        .runtimeField("defaultAbilityPanelPosX", &ChickenSelectScript::defaultAbilityPanelPosX)
        .runtimeField("movedAbilityPanelPosX", &ChickenSelectScript::movedAbilityPanelPosX)
        .runtimeField("deadChickenIdx", &ChickenSelectScript::deadChickenIdx)
        .operation("StartPanel", &ChickenSelectScript::StartPanel)
        .operation("SelectReadyBtn", &ChickenSelectScript::SelectReadyBtn)
        .operation("GameStart", &ChickenSelectScript::GameStart);
}

// The lost chicken must be settled first, because its name is written into the lines below.
// deadTalking is then ready before start() leads to ShowTalk().
void ChickenSelectScript::awake() {
    const int stored = Preferences::secure().getInt(SaveKeys::saveCurrentChickenIndex, -1);
    // -1 means the key was not saved, which is a normal state and so does not reach the warning
    // below.
    deadChickenIdx = stored == -1 ? kNoChicken : stored;
    if (deadChickenIdx < 0 || deadChickenIdx > kNoChicken) {
        // A debug-written value must not index past the names.
        Log::warning("saved key '{}': {} is not a chicken; the lost friend goes unnamed",
                     SaveKeys::saveCurrentChickenIndex, stored);
        deadChickenIdx = kNoChicken;
    }
    // The texts come from the data file; one that cannot be read stays empty.
    const ChickenSelectDialogue dialogue = ChickenSelectDialogue::load();
    chickenName.assign(ChickenSelectDialogue::kChickens + 1, std::string());  // the last entry: nobody was lost
    for (int c = 0; c < ChickenSelectDialogue::kChickens; ++c) {
        const auto& entry = dialogue.chickens[static_cast<std::size_t>(c)];
        chickenName[static_cast<std::size_t>(c)] = entry.name;
        abilityExplain[0][static_cast<std::size_t>(c)] = entry.abilityTitle;
        abilityExplain[1][static_cast<std::size_t>(c)] = entry.abilityExplain;
    }
    // Names are filled in once here, so deadTalking holds finished lines indexed by chicken and
    // column.
    const std::string name = lostName();
    for (int c = 0; c < ChickenSelectDialogue::kChickens; ++c)
        for (int column = 0; column < ChickenSelectDialogue::kColumns; ++column)
            deadTalking[static_cast<std::size_t>(c)][static_cast<std::size_t>(column)] =
                dialogue.line(c, column, name);
}

// With nobody lost, kNoChicken selects the last entry, which awake() leaves empty.
std::string ChickenSelectScript::lostName() const {
    return chickenName.at(static_cast<std::size_t>(std::clamp(deadChickenIdx, 0, kNoChicken)));
}

// Restores normal time, applies the sound settings, rebuilds the party from the save and picks the
// chapter before the picture is set up.
void ChickenSelectScript::start() {
    engine().clock().setTimeScale(1.0f);

    // Replaces whatever source the field held with the one on this object, so it comes before the
    // mute check.
    SFXSource.reset(gameObject().getComponent<AudioSource>());
    if (!Preferences::secure().getBool(SaveKeys::sfx, true))
        if (AudioSource* sfx = SFXSource.get()) sfx->setMute(true);
    if (!Preferences::secure().getBool(SaveKeys::bgm, true))
        if (AudioSource* bgm = BGMSource.get()) bgm->setMute(true);

    // The panel's place at this moment counts as its closed position, so this must run before
    // anything slides it. The open position is 11 world units to the left.
    defaultAbilityPanelPosX = panelX();
    movedAbilityPanelPosX = defaultAbilityPanelPosX - 11.0f;

    chicken.clear();
    livingChicken.clear();
    // Used just to quote the saved text in the warning; the loop takes its values from
    // readPartyList().
    const std::string stored = Preferences::secure().getString(SaveKeys::remainChicken, SaveKeys::fullParty);
    for (int c : SaveKeys::readPartyList()) {
        if (c < 0 || c >= SaveKeys::chickenCount) {
            Log::warning("saved key '{}': \"{}\" holds {}, which is no chicken; it is left out",
                         SaveKeys::remainChicken, stored, c);
            continue;
        }
        // chicken and livingChicken hold the same party, as text and as numbers, and must grow and
        // shrink together.
        chicken.push_back(std::to_string(c));
        livingChicken.push_back(c);
    }

    Preferences::secure().setBool(SaveKeys::selecting, true);

    // Integer division puts three maps in a chapter: maps 0 to 2 give chapter 0, and map 7 gives 7
    // / 3 = 2.
    curChapter = SceneController::targetMapId / 3;
    for (std::size_t i = 0; i < chickens.size(); ++i)
        if (GameObject* group = chickens[i].get()) group->setActive(static_cast<int>(i) == curChapter);
    // Needs curChapter set, since the slots are looked up through pictureGroup().
    SetSprite(curChapter);
    for (std::size_t i = 0; i < Stage.size(); ++i)
        if (GameObject* backdrop = Stage[i].get()) backdrop->setActive(static_cast<int>(i) == curChapter);
}

// The picture of the current chapter, or null when the chapter has none; the slot lookups below
// all build on it.
GameObject* ChickenSelectScript::pictureGroup() const {
    if (curChapter < 0 || curChapter >= static_cast<int>(chickens.size())) return nullptr;
    return chickens[static_cast<std::size_t>(curChapter)].get();
}

GameObject* ChickenSelectScript::slotObject(int slot) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    GameObject* group = pictureGroup();
    return group && slot >= 0 ? group->child(static_cast<std::size_t>(slot)) : nullptr;
}

// Follows the fixed layout of a slot: child 0 is the tap point, and the tap point's child 0 is the
// hint. Reordering these children in the scene would break the lookup.
GameObject* ChickenSelectScript::tapHint(int slot) const {
    GameObject* s = slotObject(slot);
    GameObject* tapPoint = s ? s->child(0) : nullptr;
    return tapPoint ? tapPoint->child(0) : nullptr;
}

// The bubble is child 1 of the slot, and its own child 0 carries the text.
GameObject* ChickenSelectScript::bubble(int slot) const {
    GameObject* s = slotObject(slot);
    return s ? s->child(1) : nullptr;
}

// Chooses the sprite list for a place in a chapter's picture; the caller then indexes that list by
// chicken. Chapter 1, slot 2 gives chickens_35BtnSprites. Each later chapter has one place fewer,
// and the unused ones give null.
const std::vector<std::string>* ChickenSelectScript::poseSet(int chapter, int slot) const {
    using Set = std::vector<std::string> ChickenSelectScript::*;
    static constexpr Set kNone = nullptr;
    static const std::array<std::array<Set, 5>, 5> table{{
        {&ChickenSelectScript::chickens_0BtnSprites, &ChickenSelectScript::chickens_38BtnSprites,
         &ChickenSelectScript::chickens_0BtnSprites, &ChickenSelectScript::chickens_30BtnSprites,
         &ChickenSelectScript::chickens_15BtnSprites},
        {&ChickenSelectScript::chickens_0BtnSprites, &ChickenSelectScript::chickens_0BtnSprites,
         &ChickenSelectScript::chickens_35BtnSprites, &ChickenSelectScript::chickens_1BtnSprites, kNone},
        {&ChickenSelectScript::chickens_0BtnSprites, &ChickenSelectScript::chickens_29BtnSprites,
         &ChickenSelectScript::chickens_26BtnSprites, kNone, kNone},
        {&ChickenSelectScript::chickens_0BtnSprites, &ChickenSelectScript::chickens_15BtnSprites, kNone, kNone,
         kNone},
        {&ChickenSelectScript::chickens_0BtnSprites, kNone, kNone, kNone, kNone},
    }};
    if (chapter < 0 || chapter >= 5 || slot < 0 || slot >= 5) return nullptr;
    Set set = table[static_cast<std::size_t>(chapter)][static_cast<std::size_t>(slot)];
    return set ? &(this->*set) : nullptr;
}

// Keeps the roll between 1 and n. The inner max stops the upper bound from falling below the lower
// one when n is 0, which std::clamp does not allow.
int ChickenSelectScript::drawSpeakerCount(int n, int roll) { return std::clamp(roll, 1, std::max(1, n)); }

// Matches the party to the picture's slots, lines up the buttons, draws who speaks which line,
// sets the poses and starts the talk. curStage should equal curChapter, because the slot lookups
// use the member and not the argument.
void ChickenSelectScript::SetSprite(int curStage) {
    GameObject* group = pictureGroup();
    if (!group) {
        Log::warning("chicken select: chapter {} has no picture; nobody stands there", curStage);
        return;
    }
    // The picture has as many slots as the chapter has survivors; a longer
    // party (only a debug-written one) shows the chickens that fit.
    const int slots = static_cast<int>(group->children().size());
    if (static_cast<int>(livingChicken.size()) > slots) {
        Log::warning("chicken select: a party of {} does not fit chapter {}'s {} places; showing the first {}",
                     livingChicken.size(), curStage, slots, slots);
        // Both lists are cut to the same length, so later loops over livingChicken stay within the
        // slots.
        livingChicken.resize(static_cast<std::size_t>(slots));
        chicken.resize(static_cast<std::size_t>(slots));
    }
    const int n = static_cast<int>(livingChicken.size());

    GameObject* buttons = selectImgs.get() ? &selectImgs.get()->gameObject() : nullptr;
    // Runs over all slots, not just the party, so that places without a chicken are switched off
    // along with their buttons.
    for (int i = 0; i < slots; ++i) {
        GameObject* slot = slotObject(i);
        if (slot) slot->setActive(i < n);
        GameObject* button = buttons ? buttons->child(static_cast<std::size_t>(i)) : nullptr;
        if (!button) continue;
        button->setActive(i < n);
        if (i >= n) continue;
        GameObject* tapPoint = slot ? slot->child(0) : nullptr;
        auto* from = tapPoint ? tapPoint->getComponent<RectTransform>() : nullptr;
        auto* to = button->getComponent<RectTransform>();
        // The button belongs to another branch of the scene, so it is moved over the tap point
        // drawn in the picture.
        if (from && to) centreOn(*to, from->layoutRect().center());
    }

    randChicken.clear();
    randChickenIdx.clear();
    randTalk.clear();
    if (n > 0) {
        // The roll is centred on half the party. With n = 5 the range is 2 to 4, upper end
        // excluded, so 2 or 3 speak; with n = 1 it is 0 to 2, and a 0 is raised to 1.
        Random& random = engine().random();
        // Never more speakers than there are slots or line columns to give them.
        const int k = std::min(drawSpeakerCount(n, random.range(n / 2, n - n / 2 + 1)), std::min(n, 4));
        // Draws again on a repeat, so no slot speaks twice. The loop can end because k is at most
        // n.
        while (static_cast<int>(randChickenIdx.size()) < k) {
            const int slot = random.range(0, n);
            if (std::find(randChickenIdx.begin(), randChickenIdx.end(), slot) != randChickenIdx.end()) continue;
            randChickenIdx.push_back(slot);
            randChicken.push_back(livingChicken[static_cast<std::size_t>(slot)]);
        }
        // Gives each speaker a different lost-friend line from columns 0 to 3. There are four of
        // them, which is why k is capped at 4.
        while (static_cast<int>(randTalk.size()) < k) {
            const int column = random.range(0, 4);
            if (std::find(randTalk.begin(), randTalk.end(), column) != randTalk.end()) continue;
            randTalk.push_back(column);
        }
        // When chicken 0 was the one lost, the first speaker gets the line written for that case,
        // column 4. k is at least 1 here, so the entry exists.
        if (Preferences::secure().getInt(SaveKeys::saveCurrentChickenIndex, -1) == 0) randTalk[0] = 4;
        // Comes last so that it overrides the draws above: in chapter 0 each speaker says the
        // first-chapter line, column 5.
        if (curStage == 0) {
            // Chicken 0 has to be among the first chapter's speakers. If it was not drawn it takes
            // over the first place, which relies on it standing in slot 0.
            if (std::find(randChicken.begin(), randChicken.end(), 0) == randChicken.end()) {
                randChicken[0] = 0;
                randChickenIdx[0] = 0;
            }
            for (int& column : randTalk) column = 5;
        }
    }

    // Bubbles stay hidden until ShowTalk() opens those of the speakers.
    hideBubbles();

    for (int i = 0; i < n; ++i) {
        GameObject* slot = slotObject(i);
        auto* image = slot ? slot->getComponent<Image>() : nullptr;
        const std::vector<std::string>* set = poseSet(curStage, i);
        const int c = livingChicken[static_cast<std::size_t>(i)];
        // The slot chooses the list and the chicken chooses the sprite in it; a list too short for
        // this chicken leaves the image unchanged.
        if (image && set && c < static_cast<int>(set->size())) image->setSprite((*set)[static_cast<std::size_t>(c)]);
    }

    // Started last, because the task reads the three drawn lists by the same index i.
    startSequence(ShowTalk(static_cast<int>(randChickenIdx.size())));
}

void ChickenSelectScript::hideBubbles() {
    GameObject* group = pictureGroup();
    if (!group) return;
    for (std::size_t i = 0; i < group->children().size(); ++i)
        if (GameObject* b = bubble(static_cast<int>(i))) b->setActive(false);
}

// After one second it opens the drawn bubbles together, then waits another second before the
// player may go on.
Task ChickenSelectScript::ShowTalk(int randCount) {
    co_await WaitSeconds{1.0};
    for (int i = 0; i < randCount; ++i) {
        GameObject* b = bubble(randChickenIdx[static_cast<std::size_t>(i)]);
        if (!b) continue;
        // randChicken[i] picks the row and randTalk[i] the column, while randChickenIdx[i] above
        // picks the place where the bubble opens.
        const std::string& line = deadTalking[static_cast<std::size_t>(randChicken[static_cast<std::size_t>(i)])]
                                             [static_cast<std::size_t>(randTalk[static_cast<std::size_t>(i)])];
        b->setActive(true);
        GameObject* textObject = b->child(0);
        if (UiText* text = textObject ? textObject->getComponent<UiText>() : nullptr) {
            text->setText(line);
            // The line types itself out while the bubble pops up.
            Ref<UiText> target(text);
            // The typing outlasts this loop, so its callback holds a Ref and checks it on each
            // step instead of keeping the raw pointer.
            tweens::typeText(textObject, [target](const std::string& s) {
                if (UiText* t = target.get()) t->setText(s);
            }, line, 0.45f);
        }
        b->setLocalScale({0.6f, 0.6f});
        tweens::scaleTo(b, 1.0f, 0.3f).setEase(Ease::OutBack);
    }
    co_await WaitSeconds{1.0};
    // Opens the gate in SelectReadyBtn(); taps before this moment are ignored.
    canSkipTalk = true;
    if (GameObject* hint = goOnHint.get()) hint->setActive(true);
}

namespace {

// The screen's keyboard parts: the tap that goes on, the row of chickens and
// the card each have a focus group, and only the part in play takes the keys.
void setFocusGroup(const Component* on, bool live) {
    // Accepts a null component or one without a FocusGroup, so a scene lacking that part needs no
    // check at the call.
    if (FocusGroup* g = on ? on->gameObject().getComponent<FocusGroup>() : nullptr) g->setEnabled(live);
}

}  // namespace

void ChickenSelectScript::SelectReadyBtn() {
    if (!canSkipTalk) return;
    // Going on happens once: a second tap while the prompt comes up would run
    // the prompt's fades twice over each other.
    canSkipTalk = false;
    // Takes the keys away from the going-on tap at once; the row of chickens gets them later, in
    // SelectReady().
    setFocusGroup(blockTouchPanel.get(), false);
    if (GameObject* hint = goOnHint.get()) hint->setActive(false);
    hideBubbles();
    startSequence(SelectReady());
}

// Counted from the tap, the background dims from 3.0 s and the prompt fades in from 3.5 to 4.0 s.
// The tap hints and the button row appear from 3.5 s, and the row is fully visible at 4.5 s.
Task ChickenSelectScript::SelectReady() {
    Image* dim = blackBG.get();
    GameObject* prompt = selectTxt.get();
    if (dim) {
        dim->gameObject().setActive(true);
        // Made transparent as soon as it is switched on, because the fade starts three seconds
        // later and the dim would otherwise show at full strength meanwhile.
        dim->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
    if (prompt) {
        prompt->setActive(true);
        if (auto* ribbon = prompt->getComponent<Image>()) ribbon->setColor({1.0f, 1.0f, 1.0f, 0.0f});
        setTreeAlpha(prompt, 0.0f);
    }
    co_await WaitSeconds{3.0};

    if (dim) tweens::propertyTo(dim, &Image::alpha, &Image::setAlpha, kDimAlpha, 0.5f);
    Ref<Image> blocker(blockTouchPanel.get());
    Ref<CanvasGroup> row(selectImgs.get());
    // Stops the blocking panel from catching touches and gives the row its keys. With a prompt
    // this waits until the fade is complete, so no chicken can be picked before that through
    // either way.
    auto letTouchesThrough = [blocker, row] {
        if (Image* b = blocker.get()) b->raycastTarget = false;
        setFocusGroup(row.get(), true);
    };
    if (prompt) {
        Ref<GameObject> p(prompt);
        auto* ribbon = prompt->getComponent<Image>();
        Ref<Image> r(ribbon);
        // Reads the starting alpha from the ribbon but writes to the whole tree, so the prompt's
        // texts and images fade together.
        tweens::floatTo(
            prompt, [r] { return r.get() ? r.get()->alpha() : 0.0f; },
            [p](float a) { setTreeAlpha(p.get(), a); }, 1.0f, 0.5f)
            .setDelay(0.5f)
            .onComplete([p, letTouchesThrough] {
                letTouchesThrough();
                GameObject* o = p.get();
                auto* rect = o ? o->getComponent<RectTransform>() : nullptr;
                if (!rect) return;
                // Begins when the fade has finished. The target is relative, 0.3 world units below
                // the current place, and the endless yoyo carries the prompt down and back up.
                tweens::propertyTo(
                    rect, [](const RectTransform& t) { return t.anchoredPosition.y; },
                    [](RectTransform& t, float y) { t.setAnchoredPosition({t.anchoredPosition.x, y}); },
                    kPromptBob * kCanvasPixelsPerUnit, 2.0f)
                    .setRelative()
                    .setEase(Ease::InOutSine)
                    .setLoops(-1, LoopType::Yoyo);
            });
    } else {
        // With no prompt there is no fade to wait for, so choosing is opened right away.
        letTouchesThrough();
    }
    co_await WaitSeconds{0.5};

    for (int i = 0; i < static_cast<int>(livingChicken.size()); ++i)
        if (GameObject* hint = tapHint(i)) hint->setActive(true);
    if (CanvasGroup* group = selectImgs.get())
        tweens::propertyTo(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 1.0f, 1.0f);
    startSequence(ClickAnimation());
}

// Waits 1.5 s, longer than the row's 1 s fade-in, so the blink does not compete with it for the
// same alpha.
Task ChickenSelectScript::ClickAnimation() {
    co_await WaitSeconds{1.5};
    auto blink = [](CanvasGroup* group) {
        // Each fade to 0 takes 1.5 s and the yoyo brings it back, so one full blink lasts 3 s and
        // repeats without end.
        tweens::propertyTo(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, 0.0f, 1.5f)
            .setLoops(-1, LoopType::Yoyo);
    };
    blink(selectImgs.get());
    for (int i = 0; i < static_cast<int>(livingChicken.size()); ++i)
        if (GameObject* hint = tapHint(i)) blink(hint->getComponent<CanvasGroup>());
}

// The panel's x in world units, the unit of the two stored panel positions; setPanelX() is the
// inverse and leaves y alone.
float ChickenSelectScript::panelX() const {
    RectTransform* rect = abilityPanel.get();
    return rect ? rect->anchoredPosition.x / kCanvasPixelsPerUnit : 0.0f;
}

void ChickenSelectScript::setPanelX(float worldX) {
    if (RectTransform* rect = abilityPanel.get())
        rect->setAnchoredPosition({worldX * kCanvasPixelsPerUnit, rect->anchoredPosition.y});
}

bool ChickenSelectScript::panelMoving() const {
    RectTransform* rect = abilityPanel.get();
    // True for any tween on the panel's object, not just the slide from StartPanel().
    return rect && tweens::isTweening(&rect->gameObject());
}

// Takes a slot number to open the card, or -1 to close it. Opening fills the card before it starts
// to slide; closing keeps curAbility, so the last choice stays recorded.
void ChickenSelectScript::StartPanel(int selectIdx) {
    float target = 0.0f;
    if (selectIdx == -1) {
        if (!isPanelShow) return;
        target = defaultAbilityPanelPosX;
        isPanelShow = false;
        setFocusGroup(abilityPanel.get(), false);
    } else {
        // An open card ignores further picks, so the player has to close it before choosing
        // another chicken.
        if (isPanelShow) return;
        if (selectIdx < 0 || selectIdx >= static_cast<int>(livingChicken.size())) {
            Log::warning("chicken select: no chicken stands in place {}", selectIdx);
            return;
        }
        GameObject* buttons = selectImgs.get() ? &selectImgs.get()->gameObject() : nullptr;
        GameObject* button = buttons ? buttons->child(static_cast<std::size_t>(selectIdx)) : nullptr;
        if (auto* anim = button ? button->getComponent<Animator>() : nullptr) anim->play("SeletBtn_Click");
        if (AudioSource* sfx = SFXSource.get()) sfx->play();

        // Translates the slot into a chicken: in a party of 0, 2 and 4, slot 1 means chicken 2.
        // GameStart() later saves this value.
        curAbility = livingChicken[static_cast<std::size_t>(selectIdx)];
        const auto c = static_cast<std::size_t>(curAbility);
        // The sprite lists come from the scene and may be shorter than the number of chickens, so
        // the index is checked; the names and ability texts are sized in code.
        if (Image* portrait = playerSprite.get(); portrait && c < chickenSprites.size())
            portrait->setSprite(chickenSprites[c]);
        if (Image* icon = abilityIcon.get(); icon && c < abilityIconSprites.size())
            icon->setSprite(abilityIconSprites[c]);
        if (UiText* t = playerName.get()) t->setText(chickenName[c]);
        if (UiText* t = playerAbilityName.get()) t->setText(abilityExplain[0][c]);
        if (UiText* t = playerAbilityExplain.get()) t->setText(abilityExplain[1][c]);
        target = movedAbilityPanelPosX;
        isPanelShow = true;
        setFocusGroup(abilityPanel.get(), true);
    }
    RectTransform* rect = abilityPanel.get();
    if (!rect) return;
    // Ends a slide still under way, for example when the card is closed while opening; two tweens
    // would otherwise both set the panel's x.
    tweens::killAll(&rect->gameObject());
    Ref<ChickenSelectScript> self(this);
    // Starts from wherever the panel is now, so a reversed slide does not jump.
    tweens::floatTo(
        &rect->gameObject(), [self] { return self.get() ? self.get()->panelX() : 0.0f; },
        [self](float x) {
            if (ChickenSelectScript* s = self.get()) s->setPanelX(x);
        },
        target, 1.0f)
        .setEase(Ease::OutBounce);
}

// Commits the choice and leaves for play. The chicken saved here is the one awake() reads as lost
// the next time this screen opens.
void ChickenSelectScript::GameStart() {
    SecureStore& store = Preferences::secure();
    // Undoes the mark set in start(), so the save no longer says that a choice is pending.
    store.setBool(SaveKeys::selecting, false);
    store.setInt(SaveKeys::saveCurrentChickenIndex, curAbility);
    if (store.getInt(SaveKeys::saveMapid, 0) == 0) {
        // After the tutorial the first real stage is map 1.
        SceneController::targetMapId = 1;
        // Saved map and target map are changed together; with any other saved map both stay as
        // they are.
        store.setInt(SaveKeys::saveMapid, 1);
    }
    PoolManager::ResetPool();
    SceneController::LoadScene("InGame");
}

// Returns the text component's current content, so it may be partial while a line is typing; a
// missing slot or text gives an empty string.
std::string ChickenSelectScript::bubbleText(int slot) const {
    GameObject* b = bubble(slot);
    GameObject* t = b ? b->child(0) : nullptr;
    auto* text = t ? t->getComponent<UiText>() : nullptr;
    return text ? text->text : std::string();
}

bool ChickenSelectScript::bubbleShown(int slot) const {
    GameObject* b = bubble(slot);
    // Asks about the whole hierarchy, so a bubble under a hidden slot or picture counts as not
    // shown.
    return b && b->activeInHierarchy();
}

}  // namespace hl
