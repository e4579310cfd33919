/*
 * Tests how UI presses find their widget and turn into clicks. Each test builds widgets on the
 * fixture's canvas, then either asks the UI system's raycast directly or sets a pointer or touch
 * state and runs a frame, so that the UI system sees it and sends events. Press and release are
 * set in separate frames, because a click needs both seen in turn. Results are read from listener
 * counters, recorded event names or a component's own counter. The last test loads its button from
 * a scene file and checks clicks bound by operation name.
 */
#include <gtest/gtest.h>

#include "ui/UiFixture.h"

namespace hl::test {
namespace {

// Counts a button's clicks through its code listener.
struct Clicks {
    int count = 0;
    // The listener captures this object's address, so a Clicks must not be copied, moved or
    // destroyed while its button can still be clicked.
    void watch(Button* b) { b->addListener([this] { ++count; }); }
};

// Drawing order decides the hit: a child lies over its parent, but a later sibling of that parent
// lies over both.
TEST(UiHitTest, TopmostRaycastTargetWins) {
    UiFixture f;
    GameObject* back = f.widget("Back", {0, 0, 400, 400});
    back->addComponent<Image>();
    GameObject* front = f.widget("Front", {100, 100, 100, 100});  // later sibling: on top
    auto* frontImage = front->addComponent<Image>();
    GameObject* child = f.widget("Child", {0, 0, 50, 50}, back);   // inside Back, under Front
    child->addComponent<Image>();

    // Front covers 100 to 200 on both axes, so {150, 150} is inside it and Back, while {20, 20} is
    // inside Child and Back only.
    EXPECT_EQ(&f.ui->raycast({150, 150})->gameObject(), front);
    EXPECT_EQ(&f.ui->raycast({20, 20})->gameObject(), child);
    EXPECT_EQ(&f.ui->raycast({300, 300})->gameObject(), back);
    EXPECT_EQ(f.ui->raycast({1000, 1000}), nullptr);

    frontImage->raycastTarget = false;
    EXPECT_EQ(&f.ui->raycast({150, 150})->gameObject(), back);
    // Front is deactivated before its flag is restored, so in the last check only the inactive
    // object can explain the miss.
    front->setActive(false);
    frontImage->raycastTarget = true;
    EXPECT_EQ(&f.ui->raycast({150, 150})->gameObject(), back);
}

TEST(UiHitTest, HigherCanvasSortingOrderIsOnTop) {
    UiFixture f;
    f.widget("Low", {0, 0, 100, 100})->addComponent<Image>();
    GameObject* overlay = f.engine->scene().createObject("Overlay");
    overlay->addComponent<Canvas>()->sortingOrder = 5;
    GameObject* high = f.widget("High", {0, 0, 100, 100}, overlay);
    high->addComponent<Image>();
    // The canvas that sorts higher draws later and so is hit first, whatever the scene order.
    f.canvas->getComponent<Canvas>()->sortingOrder = 10;
    // Both widgets cover the point. Here 10 beats the overlay's 5; below, 0 loses to it.
    EXPECT_EQ(f.ui->raycast({50, 50})->gameObject().name(), "Low");
    f.canvas->getComponent<Canvas>()->sortingOrder = 0;
    EXPECT_EQ(f.ui->raycast({50, 50})->gameObject().name(), "High");
}

TEST(UiPointer, PanelInFrontBlocksTheButtonBehind) {
    UiFixture f;
    Button* b = f.button("Play", {0, 0, 200, 100});
    Clicks clicks;
    clicks.watch(b);
    GameObject* panel = f.widget("Panel", {0, 0, 400, 400});
    panel->addComponent<Image>();

    f.input->setPointer({50, 50}, true);
    f.frame();
    f.input->setPointer({50, 50}, false);
    f.frame();
    EXPECT_EQ(clicks.count, 0);

    // A group that lets presses through reveals the button again.
    auto* group = panel->addComponent<CanvasGroup>();
    // The flag sits on a group beside the panel's own Image, so it covers the object that holds
    // the group as well as its children.
    group->blocksRaycasts = false;
    f.input->setPointer({50, 50}, true);
    f.frame();
    f.input->setPointer({50, 50}, false);
    f.frame();
    EXPECT_EQ(clicks.count, 1);
}

// A group that is not interactable refuses clicks but still blocks raycasts, so a press on it does
// not fall through to the button with the same rectangle behind.
TEST(UiPointer, LockedGroupStopsItsButtonsAndStillCatchesThePress) {
    UiFixture f;
    Button* behind = f.button("Behind", {0, 0, 200, 100});
    GameObject* popup = f.widget("Popup", {0, 0, 200, 100});
    auto* group = popup->addComponent<CanvasGroup>();
    GameObject* inner = f.widget("Inner", {0, 0, 200, 100}, popup);
    inner->addComponent<Image>();
    Button* front = inner->addComponent<Button>();
    Clicks behindClicks, frontClicks;
    behindClicks.watch(behind);
    frontClicks.watch(front);

    group->interactable = false;
    EXPECT_FALSE(front->isInteractable());
    EXPECT_FALSE(front->click());
    f.input->setTouch(1, {10, 10}, true);
    f.frame();
    f.input->setTouch(1, {10, 10}, false);
    f.frame();
    EXPECT_EQ(frontClicks.count, 0);
    EXPECT_EQ(behindClicks.count, 0);

    group->interactable = true;
    // click() needs no pointer: it runs the listeners at once and returns whether the button
    // accepted.
    EXPECT_TRUE(front->click());
    EXPECT_EQ(frontClicks.count, 1);
}

TEST(UiPointer, TwoFingersOnTwoButtonsAtOnce) {
    UiFixture f;
    Button* left = f.button("Left", {0, 0, 300, 300});
    // Starts at 1620 and is 300 wide, so it ends at 1920, the right edge of the reference canvas.
    // Finger 2 at x = 1700 is 80 units inside.
    Button* right = f.button("Right", {1620, 0, 300, 300});
    Clicks leftClicks, rightClicks;
    leftClicks.watch(left);
    rightClicks.watch(right);

    f.input->setTouch(1, {100, 100}, true);
    f.input->setTouch(2, {1700, 100}, true);
    f.frame();
    EXPECT_TRUE(left->pressed());
    EXPECT_TRUE(right->pressed());

    // Finger 1 lifts on its button: a click there only.
    f.input->setTouch(1, {120, 100}, false);
    f.frame();
    EXPECT_EQ(leftClicks.count, 1);
    EXPECT_EQ(rightClicks.count, 0);
    EXPECT_FALSE(left->pressed());
    EXPECT_TRUE(right->pressed());

    // Finger 2 slides off before lifting: no click, and the button shows released.
    f.input->setTouch(2, {1000, 500}, true);
    // The finger is still down here, so leaving the button is enough to clear its pressed state
    // before any release.
    f.frame();
    EXPECT_FALSE(right->pressed());
    f.input->setTouch(2, {1000, 500}, false);
    f.frame();
    EXPECT_EQ(rightClicks.count, 0);

    // A finger that went down on one button and lifts over the other clicks neither.
    f.input->setTouch(3, {100, 100}, true);
    f.frame();
    f.input->setTouch(3, {1700, 100}, true);
    f.frame();
    f.input->setTouch(3, {1700, 100}, false);
    f.frame();
    // The 1 is still finger 1's click from above; finger 3 added none.
    EXPECT_EQ(leftClicks.count, 1);
    EXPECT_EQ(rightClicks.count, 0);
}

// Records every pointer event it gets.
class Probe : public Component, public PointerHandler {
public:
    std::vector<std::string> events;
    void onPointerDown(const PointerEvent& e) override { events.push_back("down" + std::to_string(e.fingerId)); }
    void onPointerUp(const PointerEvent& e) override { events.push_back("up" + std::to_string(e.fingerId)); }
    void onPointerEnter(const PointerEvent& e) override { events.push_back("enter" + std::to_string(e.fingerId)); }
    void onPointerExit(const PointerEvent& e) override { events.push_back("exit" + std::to_string(e.fingerId)); }
    void onPointerClick(const PointerEvent& e) override { events.push_back("click" + std::to_string(e.fingerId)); }
};

TEST(UiPointer, EventsBubbleToTheNearestHandlerAndFollowTheFinger) {
    UiFixture f;
    // Card has no Image, so only Icon can be hit; the events reach the probe by climbing from Icon
    // to its parent.
    GameObject* card = f.widget("Card", {0, 0, 400, 400});
    auto* probe = card->addComponent<Probe>();
    f.widget("Icon", {10, 10, 50, 50}, card)->addComponent<Image>();  // no handler of its own

    f.input->setTouch(4, {20, 20}, true);
    f.frame();
    f.input->setTouch(4, {900, 900}, true);  // off the card, nothing there
    f.frame();
    // Coming back while still down gives a new enter but no second down. The press still belongs
    // to the card, so lifting here gives up, then click, and last an exit because the finger is
    // gone.
    f.input->setTouch(4, {30, 30}, true);
    f.frame();
    f.input->setTouch(4, {30, 30}, false);
    f.frame();
    EXPECT_EQ(probe->events,
              (std::vector<std::string>{"enter4", "down4", "exit4", "enter4", "up4", "click4", "exit4"}));
}

TEST(UiPointer, DeactivatedWidgetReceivesNoFurtherEvents) {
    UiFixture f;
    Button* b = f.button("B", {0, 0, 100, 100});
    Clicks clicks;
    clicks.watch(b);
    f.input->setTouch(1, {10, 10}, true);
    f.frame();
    // Deactivated between press and release, so the release would complete a click if the button
    // were still considered.
    b->gameObject().setActive(false);
    f.input->setTouch(1, {10, 10}, false);
    f.frame();
    EXPECT_EQ(clicks.count, 0);
    EXPECT_FALSE(b->click());
}

// A game-side component whose operation a button calls by name.
class Menu : public Component {
public:
    int restarts = 0;
    static void describe(TypeBuilder<Menu>& t) { t.operation("Restart", &Menu::Restart); }
    void Restart() { ++restarts; }
};
// Has no operations and comes before Menu on the GameManager, so the lookup must go on past a
// component that lacks the name.
class Other : public Component {};

TEST(ButtonBinding, DataBoundClickCallsTheOperationByName) {
    UiFixture f;
    // Registered before the load, since the scene file refers to component types by these names.
    f.engine->registry().add<Menu>("Menu");
    f.engine->registry().add<Other>("Other");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before loadNow reads it.
    std::ofstream(f.root / "scenes" / "menu.json") << R"({"objects": [
      {"id": "gm", "name": "GameManager", "components": [{"type": "Other"}, {"type": "Menu"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Restart", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "sizeDelta": [200, 100]},
          {"type": "Image"},
          {"type": "Button", "onClick": [{"target": {"ref": "gm"}, "operation": "Restart"},
                                         {"target": {"ref": "gm"}, "operation": "NoSuchThing"}]}]}]}]})";
    f.engine->scenes().loadNow("menu");
    auto* menu = f.engine->scene().find("GameManager")->getComponent<Menu>();
    auto* button = f.engine->scene().find("Restart")->getComponent<Button>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(button, nullptr);
    // Both entries survive loading, even the one whose operation does not exist; that only matters
    // at the click.
    ASSERT_EQ(button->onClick.size(), 2u);

    EXPECT_TRUE(button->click());  // the unknown operation only logs
    EXPECT_EQ(menu->restarts, 1);

    f.input->setPointer({50, 50}, true);
    f.frame();
    f.input->setPointer({50, 50}, false);
    f.frame();
    EXPECT_EQ(menu->restarts, 2);

    // The target going away leaves the button working and quiet.
    f.engine->destroy(&menu->gameObject());
    f.frame();
    EXPECT_TRUE(button->click());
}

}  // namespace
}  // namespace hl::test
