/*
 * Follows the back key through several scenes with one engine, checking which screen answers it.
 * Outside play it toggles the quit popup, on the loading screen it does nothing, and in a stage it
 * opens the pause menu. The popup survives scene loads, so the tests also check that it stays the
 * same single object.
 */
#include <gtest/gtest.h>

#include "OverlayFixture.h"
#include "flow/ShutDownPopup.h"
#include "frontend/OptionUIManager.h"
#include "platform/ui/CanvasGroup.h"

namespace hl {
namespace {

// Reports a wrong count without stopping the test, then returns the first popup found, or null if
// there is none.
ShutDownPopup* onlyPopup(test::OverlayFixture& f) {
    auto all = f.engine->scene().findObjectsOfType<ShutDownPopup>(true);
    EXPECT_EQ(all.size(), 1u) << "one quit popup for the whole run";
    return all.empty() ? nullptr : all.front();
}

TEST(BackKey, OpensTheQuitPopupOutsidePlayAndThePauseMenuInPlay) {
    test::OverlayFixture f;
    f.engine->scenes().loadNow("Elsewhere");
    f.steps(2);
    ShutDownPopup* popup = onlyPopup(f);
    ASSERT_NE(popup, nullptr);
    f.tap(Key::Escape);
    EXPECT_TRUE(popup->popupIsOpen);
    EXPECT_EQ(popup->popup->alpha, 1.0f);
    EXPECT_TRUE(popup->popup->interactable);
    EXPECT_TRUE(popup->popup->blocksRaycasts);
    f.tap(Key::Escape);
    EXPECT_FALSE(popup->popupIsOpen) << "on the open popup the back key is its No";
    EXPECT_EQ(popup->popup->alpha, 0.0f);
    // A hidden popup must also stop blocking raycasts, or it would keep catching input while
    // invisible.
    EXPECT_FALSE(popup->popup->blocksRaycasts);

    // The loading screen ignores the key; the popup came along from the first scene.
    f.engine->scenes().loadNow("Loading");
    f.steps(2);
    EXPECT_EQ(onlyPopup(f), popup);
    f.tap(Key::Escape);
    EXPECT_FALSE(popup->popupIsOpen);

    f.loadStage();
    EXPECT_EQ(onlyPopup(f), popup) << "the stage's own copy removed itself";
    f.tap(Key::Escape);
    // The popup is present here too, so this shows that the key went to the menu alone.
    EXPECT_FALSE(popup->popupIsOpen);
    OptionUIManager* menu = f.component<OptionUIManager>("PauseMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isMenuShown());
    EXPECT_EQ(f.timeScale(), 0.0f);
}

TEST(BackKey, QuitButtonEndsTheProgram) {
    test::OverlayFixture f;
    f.engine->scenes().loadNow("Elsewhere");
    f.steps(1);
    onlyPopup(f)->GameShutDown();
    EXPECT_TRUE(f.engine->quitRequested());
}

}  // namespace
}  // namespace hl
