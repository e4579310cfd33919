// The pause menu played through real SDL events, the way a window feeds the
// game: the mouse on the sound page's switches (a desktop mouse press also
// arrives as touch 0, which once flipped a switch twice, back to where it
// was) and the keyboard on the pause menu and its pages.
#include <SDL.h>
#include <gtest/gtest.h>

#include "OverlayFixture.h"
#include "frontend/OptionUIManager.h"
#include "platform/app/InputRecording.h"
#include "platform/app/SdlInputSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/RectTransform.h"

namespace hl {
namespace {

constexpr float kWindowW = 1920.0f, kWindowH = 1080.0f;  // a 16:9 window: one pixel per canvas unit

struct SdlStage {
    test::OverlayFixture f;
    SdlInputSource sdl;
    InputTape tape;
    OptionUIManager* menu = nullptr;

    SdlStage() {
        f.loadStage();
        menu = f.component<OptionUIManager>("PauseMenu");
    }
    // One frame: SDL's queue into the input, then the engine.
    void frame() {
        auto toCanvas = [](Vec2 screen) { return Vec2{screen.x, kWindowH - screen.y}; };
        sdl.poll(*f.input, tape, f.engine->clock().frame() + 1, toCanvas, int(kWindowW), int(kWindowH));
        f.steps(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void mouseClick(const std::string& object) {
        GameObject* o = f.find(object);
        ASSERT_NE(o, nullptr) << object;
        const Vec2 c = o->getComponent<RectTransform>()->worldRect().center();
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.which = 0;
            ev.button.x = static_cast<Sint32>(c.x);
            ev.button.y = static_cast<Sint32>(kWindowH - c.y);
            ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
            frame();
        }
    }
    void key(SDL_Keycode k) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.key.keysym.sym = k;
            ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
            frame();
        }
    }
    void pad(Uint8 button) {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.cbutton.button = button;
            ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
            frame();
        }
    }
    void stick(Uint8 axis, Sint16 value) {
        for (Sint16 v : {value, Sint16(0)}) {
            SDL_Event ev{};
            ev.type = SDL_CONTROLLERAXISMOTION;
            ev.caxis.axis = axis;
            ev.caxis.value = v;
            ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
            frame();
        }
    }
    std::string focused(const std::string& page) {
        const FocusGroup* g = f.component<FocusGroup>(page);
        return g ? g->focusedName : "?";
    }
    bool shown(const std::string& page) {
        GameObject* o = f.find(page);
        return o && o->activeInHierarchy();
    }
};

TEST(SdlMenus, AMouseClickFlipsASoundSwitchOnce) {
    SdlStage s;
    ASSERT_NE(s.menu, nullptr);
    s.mouseClick("PauseButton");
    s.mouseClick("SettingButton");
    s.mouseClick("SoundButton");
    s.frames(20);
    ASSERT_TRUE(s.shown("SoundPanel"));
    s.mouseClick("BgmSwitchImage");
    EXPECT_FALSE(s.menu->BGMSound) << "one click, one flip";
    EXPECT_TRUE(s.menu->SFXSound);
    s.mouseClick("SfxSwitchImage");
    EXPECT_FALSE(s.menu->SFXSound);
    s.mouseClick("BgmSwitchImage");
    EXPECT_TRUE(s.menu->BGMSound);
}

TEST(SdlMenus, TheKeyboardPlaysThePauseMenuAndItHoldsTheKeysFromTheGame) {
    SdlStage s;
    ASSERT_NE(s.menu, nullptr);
    s.key(SDLK_ESCAPE);
    ASSERT_TRUE(s.menu->isMenuShown());
    s.frames(20);
    EXPECT_EQ(s.focused("PausePopup"), "ResumeButton");
    // Down twice over the menu moves its focus; the overlay behind never opens, time stays stopped.
    s.key(SDLK_DOWN);
    s.key(SDLK_DOWN);
    s.key(SDLK_DOWN);
    EXPECT_EQ(s.focused("PausePopup"), "QuitButton");
    EXPECT_EQ(s.f.timeScale(), 0.0f);
    EXPECT_FALSE(s.shown("Clear"));
    // Enter on quit asks first; Escape on the question is its No.
    s.key(SDLK_RETURN);
    s.frames(20);
    ASSERT_TRUE(s.shown("QuitPanel"));
    EXPECT_EQ(s.focused("QuitPanel"), "QuitNo");
    s.key(SDLK_ESCAPE);
    s.frames(20);
    EXPECT_TRUE(s.shown("PausePopup"));
    EXPECT_FALSE(s.f.engine->quitRequested());
    // Back on the page the focus is where it was. Settings, the sound page,
    // the music switch by Space, and back out by Escape.
    EXPECT_EQ(s.focused("PausePopup"), "QuitButton");
    s.key(SDLK_UP);
    EXPECT_EQ(s.focused("PausePopup"), "SettingButton");
    s.key(SDLK_SPACE);
    s.frames(20);
    EXPECT_EQ(s.focused("DefaultPanel"), "SoundButton");
    s.key(SDLK_RETURN);
    s.frames(20);
    EXPECT_EQ(s.focused("SoundPanel"), "BgmSwitchImage");
    s.key(SDLK_SPACE);
    EXPECT_FALSE(s.menu->BGMSound);
    s.key(SDLK_RIGHT);
    EXPECT_EQ(s.focused("SoundPanel"), "SfxSwitchImage");
    s.key(SDLK_ESCAPE);
    s.frames(20);
    EXPECT_TRUE(s.shown("DefaultPanel"));
    s.key(SDLK_ESCAPE);
    s.frames(20);
    EXPECT_TRUE(s.shown("PausePopup"));
    // Resume by Enter: time runs again, and the Enter never reached the game as a jump.
    s.key(SDLK_UP);
    s.key(SDLK_RETURN);
    EXPECT_EQ(s.f.timeScale(), 1.0f);
    EXPECT_FALSE(s.menu->isMenuShown() && s.menu->pausePanel->interactable);
}

TEST(SdlMenus, AGamepadPlaysThePauseMenuWithTheStickTheSouthAndTheEastButtons) {
    SdlStage s;
    ASSERT_NE(s.menu, nullptr);
    s.pad(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(s.menu->isMenuShown());
    s.frames(20);
    s.stick(SDL_CONTROLLER_AXIS_LEFTY, 30000);  // shows the focus
    s.stick(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    EXPECT_EQ(s.focused("PausePopup"), "SettingButton");
    s.pad(SDL_CONTROLLER_BUTTON_A);
    s.frames(20);
    s.pad(SDL_CONTROLLER_BUTTON_A);
    s.frames(20);
    ASSERT_TRUE(s.shown("SoundPanel"));
    s.pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(s.focused("SoundPanel"), "SfxSwitchImage");
    s.pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(s.menu->SFXSound);
    s.pad(SDL_CONTROLLER_BUTTON_B);
    s.frames(20);
    EXPECT_TRUE(s.shown("DefaultPanel")) << "east goes back a page";
    // The stick up and down is for menus only: in play it opens no overlay panel.
    s.pad(SDL_CONTROLLER_BUTTON_B);
    s.frames(20);
    s.stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    s.pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(s.f.timeScale(), 1.0f);
    s.stick(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    EXPECT_FALSE(s.shown("Clear"));
    EXPECT_EQ(s.f.timeScale(), 1.0f);
}

}  // namespace
}  // namespace hl
