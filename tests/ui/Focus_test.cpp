// The focus of menus played by keys: moving by arrows and the stick's axis,
// pressing, going back, the group in front, the keys a group holds back, and
// the frame that shows only while keys are used.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusGroup.h"
#include "ui/UiFixture.h"

namespace hl::test {
namespace {

struct Keys {
    UiFixture& f;
    void tap(Key k) {
        f.input->setKey(k, true);
        f.frame();
        f.input->setKey(k, false);
        f.frame();
    }
    void stick(float x) {
        f.input->setAxis(x);
        f.frame();
        f.input->setAxis(0.0f);
        f.frame();
    }
};

// Two rows of two buttons, and a back button below them.
struct Grid {
    UiFixture f;
    Keys keys{f};
    FocusGroup* group = nullptr;
    Button* back = nullptr;
    int backs = 0;
    std::string pressed;
    Grid() {
        for (auto [name, x, y] : {std::tuple{"TL", 100.0f, 600.0f}, {"TR", 500.0f, 600.0f}, {"BL", 100.0f, 300.0f},
                                  {"BR", 500.0f, 300.0f}}) {
            Button* b = f.button(name, {x, y, 200, 100});
            b->addListener([this, n = std::string(name)] { pressed = n; });
        }
        back = f.button("Back", {40, 40, 80, 80});
        back->addListener([this] { ++backs; });
        group = f.canvas->addComponent<FocusGroup>();
        group->first = f.canvas->findChild("TL")->getComponent<Button>();
        group->back = back;
        f.frame();
    }
};

TEST(Focus, ArrowsAndTheStickMoveToTheNearestButtonThatWayAndRoundTheEdges) {
    Grid g;
    EXPECT_EQ(g.group->focusedName, "TL");
    EXPECT_FALSE(g.group->frameShown);
    g.keys.tap(Key::Down);
    EXPECT_EQ(g.group->focusedName, "TL") << "the first arrow only shows the focus";
    EXPECT_TRUE(g.group->frameShown);
    struct Move {
        Key key;
        float axis;  // 0: the key; else the stick (gamepads and the d-pad feed the axis)
        const char* to;
    };
    for (const Move& m : {Move{Key::Right, 0.0f, "TR"}, Move{Key::Down, 0.0f, "BR"}, Move{Key::Left, -1.0f, "BL"},
                          Move{Key::Down, 0.0f, "Back"}, Move{Key::Down, 0.0f, "TL"}, Move{Key::Up, 0.0f, "Back"}}) {
        if (m.axis != 0.0f) g.keys.stick(m.axis);
        else g.keys.tap(m.key);
        EXPECT_EQ(g.group->focusedName, m.to) << keyName(m.key);
    }
    g.keys.tap(Key::Up);
    g.keys.tap(Key::Enter);
    EXPECT_EQ(g.pressed, "BL");
    g.keys.tap(Key::Jump);
    EXPECT_EQ(g.pressed, "BL");
    g.keys.tap(Key::Back);
    g.keys.tap(Key::Escape);
    EXPECT_EQ(g.backs, 2);
}

TEST(Focus, AClickPutsTheFrameAwayAndOnePressClicksOnceThoughItArrivesTwice) {
    Grid g;
    g.keys.tap(Key::Down);
    ASSERT_TRUE(g.group->frameShown);
    int clicks = 0;
    g.f.canvas->findChild("BR")->getComponent<Button>()->addListener([&] { ++clicks; });
    // A desktop mouse press comes as the pointer and as touch 0 in the same frame.
    for (bool down : {true, false}) {
        g.f.input->setPointer({600, 350}, down);
        g.f.input->setTouch(0, {600, 350}, down);
        g.f.frame();
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(g.group->frameShown);
}

TEST(Focus, TheGroupInFrontTakesTheKeysAndAModalOneHoldsBackEveryKey) {
    Grid g;
    GameObject* dialog = g.f.engine->scene().createObject("Dialog");
    dialog->addComponent<Canvas>()->sortingOrder = 10;
    Button* yes = g.f.button("Yes", {800, 400, 200, 100}, dialog);
    FocusGroup* top = dialog->addComponent<FocusGroup>();
    top->modal = true;
    g.f.frame();
    auto readerSees = [&](Key k) {
        g.f.input->setKey(k, true);
        g.f.frame();  // what an update hook reads after the UI took its keys
        const bool seen = g.f.input->getKeyDown(k);
        g.f.input->setKey(k, false);
        g.f.frame();
        return seen;
    };
    EXPECT_EQ(g.f.ui->focus().group(), top) << "the higher canvas is in front";
    EXPECT_EQ(top->focused(), yes);
    EXPECT_FALSE(readerSees(Key::K)) << "a modal group holds back keys it does not use";
    EXPECT_FALSE(readerSees(Key::Escape));
    EXPECT_FALSE(readerSees(Key::Down));
    EXPECT_EQ(g.group->focusedName, "TL") << "the group behind never moved";

    dialog->addComponent<CanvasGroup>()->setInteractable(false);  // a hidden popup is not live
    g.f.frame();
    EXPECT_EQ(g.f.ui->focus().group(), g.group);
    EXPECT_TRUE(readerSees(Key::K)) << "a plain group leaves the keys it does not use";
    EXPECT_FALSE(readerSees(Key::Down));
    EXPECT_FALSE(readerSees(Key::Escape)) << "it has a back";
    g.group->back = nullptr;
    EXPECT_TRUE(readerSees(Key::Escape)) << "without a back the key goes on to the screen";
}

TEST(Focus, AKeyTakenByAMenuStaysUpForTheGameUntilReleasedAndANewPressIsSeen) {
    UiFixture f;
    Input& in = *f.input;
    in.setKey(Key::Jump, true);
    f.frame();
    in.take(Key::Jump);
    EXPECT_FALSE(in.getKey(Key::Jump));
    f.frame();
    EXPECT_FALSE(in.getKey(Key::Jump)) << "held on: still taken";
    in.setKey(Key::Jump, false);
    f.frame();
    EXPECT_FALSE(in.getKeyUp(Key::Jump)) << "no release of a press nobody saw";
    in.take(Key::Left);  // a key that is up is left alone
    in.setKey(Key::Jump, true);
    in.setKey(Key::Left, true);
    f.frame();
    EXPECT_TRUE(in.getKeyDown(Key::Jump)) << "pressed again the very next frame";
    EXPECT_TRUE(in.getKeyDown(Key::Left));
}

}  // namespace
}  // namespace hl::test
