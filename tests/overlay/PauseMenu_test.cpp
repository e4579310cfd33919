/*
 * Checks the pause menu and the persistent overlay by clicking buttons and tapping keys on the
 * fixture's stage, then reading time scale, page visibility, audio sources and saved values. Both
 * of them stop time and must give back the scale they found, so many tests set an unusual scale
 * first. The pages fade over several frames, which is why some checks come right after a click and
 * others only after a wait.
 */
#include <gtest/gtest.h>

#include "OverlayFixture.h"
#include "flow/DontDestroyUI.h"
#include "flow/SaveKeys.h"
#include "frontend/OptionUIManager.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace hl {
namespace {

// The stage starts in running play with the menu closed; each test opens the menu itself. The two
// pointers are borrowed from the loaded stage and are good only until it is reloaded.
struct PausedStage {
    test::OverlayFixture f;
    OptionUIManager* menu = nullptr;
    GameManager* gm = nullptr;
    PausedStage() {
        f.loadStage();
        menu = f.component<OptionUIManager>("PauseMenu");
        gm = GameManager::Instance;
    }
    // Presses the active button of that name (the pages share "BackButton").
    bool click(const std::string& name) {
        // Without the true flag the search skips inactive objects, so a button on a closed page
        // gives null. That records a failure and returns false, and the test goes on.
        GameObject* o = f.engine->scene().find(name);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        EXPECT_NE(b, nullptr) << name;
        return b && b->click();
    }
    // An empty reference counts as not shown, and so does a page whose parent is hidden.
    bool pageShown(const Ref<CanvasGroup>& page) { return page && page->gameObject().activeInHierarchy(); }
    // The added half rounds to the nearest frame: 0.4 / 0.02 + 0.5 is about 20.5 and becomes 20,
    // where plain truncation could give 19 if the division fell just short.
    void realSeconds(float s) { f.steps(static_cast<int>(s / 0.02f + 0.5f)); }
};

TEST(PauseMenu, PauseStopsTimeAndSilencesEffectsAndResumeRestoresTheTimeBefore) {
    PausedStage s;
    ASSERT_NE(s.menu, nullptr);
    ASSERT_FALSE(s.gm->SFXSources.empty());
    ASSERT_FALSE(s.gm->BGMSources.empty());
    s.f.engine->clock().setTimeScale(0.25f);  // the teleport's slowed aim
    ASSERT_TRUE(s.click("PauseButton"));
    EXPECT_EQ(s.f.timeScale(), 0.0f);
    // Pausing silences effects through volume, while the sound switches use mute. The two are
    // independent, so a resume cannot undo a switch.
    for (const auto& src : s.gm->SFXSources) EXPECT_EQ(src->volume, 0.0f) << src->gameObject().name();
    EXPECT_TRUE(s.pageShown(s.menu->pausePanel));
    s.realSeconds(0.4f);
    EXPECT_EQ(s.menu->pausePanel->alpha, 1.0f) << "the fade runs on real time";
    EXPECT_TRUE(s.menu->pausePanel->interactable);

    s.f.tap(Key::Escape);  // over the open menu: nothing
    s.click("PauseButton");
    // Had the second press paused again, it would have stored the stopped scale 0 here, and the
    // resume would leave the game standing still.
    EXPECT_EQ(s.menu->beforeTimeScale, 0.25f);

    ASSERT_TRUE(s.click("ResumeButton"));
    EXPECT_EQ(s.f.timeScale(), 0.25f);
    for (const auto& src : s.gm->SFXSources) EXPECT_EQ(src->volume, 1.0f);
    // Input is cut at once, but the page stays active until its fade has ended.
    EXPECT_FALSE(s.menu->pausePanel->interactable);
    s.realSeconds(0.4f);
    EXPECT_FALSE(s.pageShown(s.menu->pausePanel)) << "faded out, then put away";
    EXPECT_EQ(s.menu->pausePanel->alpha, 0.0f);
}

TEST(PauseMenu, EscapeAndThePauseButtonDoNothingWhileTimeIsStopped) {
    PausedStage s;
    s.f.engine->clock().setTimeScale(0.0f);  // start screen or stage clear
    s.f.tap(Key::Escape);
    s.click("PauseButton");
    EXPECT_FALSE(s.menu->isMenuShown());
    EXPECT_FALSE(s.pageShown(s.menu->pausePanel));
    // The same key opens the menu once time runs, which shows that the stopped time held it back
    // before.
    s.f.engine->clock().setTimeScale(1.0f);
    s.f.tap(Key::Escape);
    EXPECT_TRUE(s.menu->isMenuShown());
}

TEST(PauseMenu, PagesOpenAndTheBackButtonsReturn) {
    PausedStage s;
    s.click("PauseButton");
    ASSERT_TRUE(s.click("SettingButton"));
    EXPECT_FALSE(s.pageShown(s.menu->pausePopup));
    EXPECT_TRUE(s.pageShown(s.menu->settingPanel));
    EXPECT_TRUE(s.pageShown(s.menu->defaultPanel));
    ASSERT_TRUE(s.click("SoundButton"));
    EXPECT_FALSE(s.pageShown(s.menu->defaultPanel));
    EXPECT_TRUE(s.pageShown(s.menu->soundPanel));
    s.realSeconds(0.4f);
    EXPECT_EQ(s.menu->soundPanel->alpha, 1.0f);
    // Three back buttons share a name; the sound page's is the only one active.
    ASSERT_TRUE(s.click("BackButton"));
    EXPECT_FALSE(s.pageShown(s.menu->soundPanel));
    EXPECT_TRUE(s.pageShown(s.menu->defaultPanel));
    // No frame runs from the first back button to the last, so the pages change in the middle of
    // their fades. The alpha check at the end relies on this.
    ASSERT_TRUE(s.click("CreditButton"));
    EXPECT_TRUE(s.pageShown(s.menu->creditPanel));
    ASSERT_TRUE(s.click("BackButton"));
    ASSERT_TRUE(s.click("BackButton"));  // settings back to the first page
    EXPECT_FALSE(s.pageShown(s.menu->settingPanel));
    EXPECT_TRUE(s.pageShown(s.menu->pausePopup));
    s.realSeconds(0.4f);
    EXPECT_EQ(s.menu->pausePopup->alpha, 1.0f) << "no page is left half faded";
}

TEST(PauseMenu, SoundSwitchesSaveAndApplyToEverySourceAtOnce) {
    PausedStage s;
    s.click("PauseButton");
    s.click("SettingButton");
    s.click("SoundButton");
    Image* bgm = s.f.component<Image>("BgmSwitchImage");
    Image* sfx = s.f.component<Image>("SfxSwitchImage");
    EXPECT_EQ(bgm->sprite, "overlay/bgm_on");

    ASSERT_TRUE(s.click("BgmSwitchImage"));
    // The fallback is the opposite of the expected value, so a switch that was never saved fails
    // the check.
    EXPECT_FALSE(s.f.secure->getBool(SaveKeys::bgm, true));
    EXPECT_EQ(bgm->sprite, "overlay/bgm_off");
    for (const auto& src : s.gm->BGMSources) EXPECT_TRUE(src->mute);
    // The music switch must leave the effects alone.
    for (const auto& src : s.gm->SFXSources) EXPECT_FALSE(src->mute);

    ASSERT_TRUE(s.click("SfxSwitchImage"));
    EXPECT_FALSE(s.f.secure->getBool(SaveKeys::sfx, true));
    EXPECT_EQ(sfx->sprite, "overlay/sfx_off");
    for (const auto& src : s.gm->SFXSources) EXPECT_TRUE(src->mute) << src->gameObject().name();

    ASSERT_TRUE(s.click("SfxSwitchImage"));
    EXPECT_TRUE(s.f.secure->getBool(SaveKeys::sfx, false));
    for (const auto& src : s.gm->SFXSources) {
        EXPECT_FALSE(src->mute);
        EXPECT_EQ(src->volume, 0.0f) << "still silent until the resume";
    }
    s.click("BackButton");
    s.click("BackButton");
    s.click("ResumeButton");
    for (const auto& src : s.gm->SFXSources) EXPECT_EQ(src->volume, 1.0f);
    for (const auto& src : s.gm->BGMSources) EXPECT_TRUE(src->mute) << "music stays off";
}

TEST(PauseMenu, SavedSwitchesApplyWhenTheStageStarts) {
    test::OverlayFixture f;
    // The value is saved before the stage loads, since the switches are read at its start.
    // PausedStage would be too late here, as it loads the stage in its constructor.
    f.secure->setBool(SaveKeys::bgm, false);
    f.loadStage();
    OptionUIManager* menu = f.component<OptionUIManager>("PauseMenu");
    EXPECT_FALSE(menu->BGMSound);
    // Nothing was saved for the effects, so they start switched on.
    EXPECT_TRUE(menu->SFXSound);
    EXPECT_EQ(f.component<Image>("BgmSwitchImage")->sprite, "overlay/bgm_off");
    for (const auto& src : GameManager::Instance->BGMSources) EXPECT_TRUE(src->mute);
}

TEST(PauseMenu, QuittingResetsTheChapterProgress) {
    PausedStage s;
    // Both the saved value and the manager's copy become 3, to be told apart from the 9 that
    // quitting writes.
    s.f.secure->setInt(SaveKeys::tempLife, 3);
    s.gm->tempLife = 3;
    s.click("PauseButton");
    // Quitting costs the chapter's progress, so the menu asks first, and No changes nothing.
    ASSERT_TRUE(s.click("QuitButton"));
    EXPECT_FALSE(s.f.engine->quitRequested());
    EXPECT_TRUE(s.pageShown(s.f.engine->scene().find("QuitPanel")->getComponent<CanvasGroup>()));
    EXPECT_FALSE(s.pageShown(s.menu->pausePopup));
    ASSERT_TRUE(s.click("QuitNo"));
    EXPECT_TRUE(s.pageShown(s.menu->pausePopup));
    EXPECT_EQ(s.f.secure->getInt(SaveKeys::tempLife, -1), 3);
    ASSERT_TRUE(s.click("QuitButton"));
    ASSERT_TRUE(s.click("QuitYes"));
    // Quitting is only a request at this point; the engine and the stores are still there to be
    // read.
    EXPECT_TRUE(s.f.engine->quitRequested());
    EXPECT_EQ(s.f.secure->getInt(SaveKeys::tempLife, -1), 9);
}

TEST(Overlay, MuteButtonStoresTheSwitchAndSetsTheListenerVolume) {
    test::OverlayFixture f;
    f.loadStage();
    DontDestroyUI* ui = DontDestroyUI::Instance;
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->soundBtn);
    ui->SoundOnOffBtn();
    // The mute flag is an integer in the plain store, 1 for muted, unlike the switches, which are
    // booleans in the secure store.
    EXPECT_EQ(f.plain->getInt(SaveKeys::mute, -1), 1);
    EXPECT_EQ(f.audio->listenerVolume(), 0.0f);
    // The dimmed alpha is 128/255, a fraction without an exact float, hence the tolerant
    // comparison.
    EXPECT_FLOAT_EQ(ui->soundBtn->gameObject().getComponent<Image>()->color.a, 0.5019608f);
    ui->SoundOnOffBtn();
    EXPECT_EQ(f.plain->getInt(SaveKeys::mute, -1), 0);
    EXPECT_EQ(f.audio->listenerVolume(), 1.0f);
    EXPECT_EQ(ui->soundBtn->gameObject().getComponent<Image>()->color.a, 1.0f);
}

TEST(Overlay, OneOverlaySurvivesStageReloads) {
    test::OverlayFixture f;
    f.loadStage();
    DontDestroyUI* first = DontDestroyUI::Instance;
    ASSERT_NE(first, nullptr);
    // The stage contains the overlay's prefab, so loading it again brings a second one, which has
    // to give way to the first.
    f.loadStage();
    EXPECT_EQ(DontDestroyUI::Instance, first);
    EXPECT_EQ(f.engine->scene().findObjectsOfType<DontDestroyUI>(true).size(), 1u);
    EXPECT_TRUE(first->soundBtn) << "its mute button came along";
}

TEST(Overlay, ArrowKeysOpenAndCloseThePanelsAndStopTime) {
    test::OverlayFixture f;
    f.loadStage();
    DontDestroyUI* ui = DontDestroyUI::Instance;
    f.tap(Key::Down);
    EXPECT_TRUE(ui->isShown());
    EXPECT_TRUE(ui->clear->activeSelf());
    EXPECT_EQ(f.timeScale(), 0.0f);
    f.tap(Key::Up);  // while shown, either key closes everything
    EXPECT_FALSE(ui->isShown());
    EXPECT_FALSE(ui->clear->activeSelf());
    EXPECT_FALSE(ui->menu->activeSelf());
    EXPECT_EQ(f.timeScale(), 1.0f);
    // From the closed state Up opens the menu panel, where Down opened the clear panel.
    f.tap(Key::Up);
    EXPECT_TRUE(ui->menu->activeSelf());
    ASSERT_TRUE(f.component<Button>("ContinueButton")->click());
    EXPECT_FALSE(ui->isShown());
    EXPECT_EQ(f.timeScale(), 1.0f);
}

// The overlay gives back the time scale it found: over a paused game time stays
// stopped, over the teleport's slow aim it stays slow. Over the pause menu the
// menu holds the arrows, so Down twice there neither opens it nor runs the game.
TEST(Overlay, ClosingGivesBackTheTimeScaleItFound) {
    test::OverlayFixture f;
    f.loadStage();
    DontDestroyUI* ui = DontDestroyUI::Instance;
    // Neither value is 1, so an overlay that simply set time running on closing would fail both
    // rounds. At 0 it still opens, unlike the pause menu.
    for (float found : {0.25f, 0.0f}) {
        f.engine->clock().setTimeScale(found);
        f.tap(Key::Down);
        ASSERT_TRUE(ui->isShown());
        f.tap(Key::Down);
        EXPECT_FALSE(ui->isShown());
        EXPECT_EQ(f.timeScale(), found);
        f.tap(Key::Up);
        ASSERT_TRUE(f.component<Button>("ContinueButton")->click());
        EXPECT_EQ(f.timeScale(), found);
    }
    // The last round left the scale at 0. Time has to run again first, or the final check for 0
    // would prove nothing about the pause.
    f.engine->clock().setTimeScale(1.0f);
    f.component<OptionUIManager>("PauseMenu")->Pause();
    f.steps(20);
    f.tap(Key::Down);
    f.tap(Key::Down);
    EXPECT_FALSE(ui->isShown());
    EXPECT_EQ(f.timeScale(), 0.0f);
}

}  // namespace
}  // namespace hl
