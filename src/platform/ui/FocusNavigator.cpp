#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/RectTransform.h"

namespace hl {

namespace {

// A button to the side counts this much more than one straight ahead, so
// Down from the top of a column goes down the column, not across.
constexpr float kSidewaysWeight = 2.0f;

// Every key a modal group holds back from the game.
constexpr Key kGameKeys[] = {Key::Left, Key::Right,  Key::Up,    Key::Down, Key::Jump,   Key::K,
                             Key::L,    Key::Escape, Key::Enter, Key::Back, Key::MenuUp, Key::MenuDown};

struct Candidate {
    FocusGroup* group = nullptr;
    int priority = 0;
    int canvasOrder = 0;
};

void collect(GameObject& o, int canvasOrder, std::vector<Candidate>& out) {
    if (!o.activeSelf()) return;
    if (const Canvas* c = o.getComponent<Canvas>(); c && c->enabled()) canvasOrder = c->sortingOrder;
    if (o.getComponent<FocusGroup>())  // remembered: most objects hold no group, and this walk runs every frame
        for (const auto& comp : o.components())
            if (auto* g = dynamic_cast<FocusGroup*>(comp.get()); g && g->isLive())
                out.push_back({g, g->priority, canvasOrder});
    for (const auto& ch : o.children()) collect(*ch, canvasOrder, out);
}

Vec2 centreOf(const FocusGroup& g, const Button* b) {
    const RectTransform* rt = g.frameTargetOf(*b).getComponent<RectTransform>();
    return rt ? rt->worldRect().center() : Vec2{};
}

// The next (+1) or previous (-1) button in the group's order, round the ends.
Button* stepThrough(const std::vector<Button*>& all, const Button* from, int by) {
    if (all.empty()) return nullptr;
    const auto it = std::find(all.begin(), all.end(), from);
    if (it == all.end()) return all.front();
    const auto n = static_cast<std::ptrdiff_t>(all.size());
    const std::ptrdiff_t at = ((it - all.begin()) + by + n) % n;
    return all[static_cast<std::size_t>(at)];
}

}  // namespace

FocusGroup* FocusNavigator::groupInFront(Scene& scene) {
    std::vector<Candidate> all;
    for (const auto& r : scene.roots()) collect(*r, 0, all);
    const Candidate* best = nullptr;
    for (const Candidate& c : all) {
        // Later in the walk is in front among equals, so >= keeps the last.
        if (!best || c.priority > best->priority ||
            (c.priority == best->priority && c.canvasOrder >= best->canvasOrder))
            best = &c;
    }
    return best ? best->group : nullptr;
}

Button* FocusNavigator::neighbour(const FocusGroup& group, const std::vector<Button*>& buttons, const Button* from,
                                  Vec2 dir, bool wrap) {
    if (!from) return buttons.empty() ? nullptr : buttons.front();
    const Vec2 here = centreOf(group, from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        if (b == from) continue;
        const Vec2 d = centreOf(group, b) - here;
        const float ahead = d.x * dir.x + d.y * dir.y;
        const float side = std::fabs(d.x * dir.y - d.y * dir.x);
        if (ahead <= 0.5f) continue;
        const float score = ahead + kSidewaysWeight * side;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best || !wrap) return best;
    // Past the last button: round to the farthest one the other way.
    float farthest = -1.0f;
    for (Button* b : buttons) {
        if (b == from) continue;
        const Vec2 d = centreOf(group, b) - here;
        const float behind = -(d.x * dir.x + d.y * dir.y);
        const float side = std::fabs(d.x * dir.y - d.y * dir.x);
        if (behind <= 0.5f) continue;
        const float score = behind - kSidewaysWeight * side;
        if (score > farthest) {
            farthest = score;
            best = b;
        }
    }
    return best;
}

void FocusNavigator::forget() {
    group_.reset();
    lastAxis_ = 0.0f;
}

const GameObject* FocusNavigator::framed() const {
    const FocusGroup* g = group_.get();
    const Button* b = g && g->frameShown ? g->focused() : nullptr;
    return b ? &g->frameTargetOf(*b) : nullptr;
}

void FocusNavigator::step(Scene& scene, Input& input) {
    // A touch or a click puts the frames away: the player is using the screen.
    bool touched = input.pointerPressed();
    for (const Touch& t : input.touches()) touched = touched || t.phase == Touch::Phase::Began;
    if (touched) keyboardMode_ = false;

    const float axis = input.getAxisRaw("Horizontal");
    const float axisWas = lastAxis_;
    lastAxis_ = axis;

    FocusGroup* g = groupInFront(scene);
    if (FocusGroup* before = group_.get(); before && before != g) before->frameShown = false;
    if (g != group_.get()) {
        group_.reset(g);
        if (g) g->cameUp();
    }
    if (!g) return;
    g->keepValid();

    if (g->leavePlayKeys) {
        stepBesidePlay(*g, input);
        return;
    }

    const bool up = (!g->leaveUpDown && input.getKeyDown(Key::Up)) || input.getKeyDown(Key::MenuUp);
    const bool down = (!g->leaveUpDown && input.getKeyDown(Key::Down)) || input.getKeyDown(Key::MenuDown);
    const bool left = axis < 0.0f && axisWas >= 0.0f, right = axis > 0.0f && axisWas <= 0.0f;
    const bool press = input.getKeyDown(Key::Jump) || input.getKeyDown(Key::Enter);
    const bool back = input.getKeyDown(Key::Escape) || input.getKeyDown(Key::Back);
    const bool moved = up || down || left || right;

    for (Key k : {Key::Left, Key::Right, Key::Jump, Key::Enter, Key::MenuUp, Key::MenuDown}) input.take(k);
    if (!g->leaveUpDown) {
        input.take(Key::Up);
        input.take(Key::Down);
    }
    if (g->back || g->modal) {
        input.take(Key::Escape);
        input.take(Key::Back);
    }
    if (g->modal)
        for (Key k : kGameKeys)
            if (!g->leaveUpDown || (k != Key::Up && k != Key::Down)) input.take(k);

    if (moved || press || back) {
        // The first arrow after touch play only shows where the focus is.
        const bool wasShown = g->frameShown && keyboardMode_;
        keyboardMode_ = true;
        if (moved && wasShown) {
            const std::vector<Button*> all = g->reachable();
            Button* next = nullptr;
            if (g->leaveUpDown) {
                next = stepThrough(all, g->focused(), right ? 1 : -1);
            } else {
                const Vec2 dir = up ? Vec2{0.0f, 1.0f} : down ? Vec2{0.0f, -1.0f} : left ? Vec2{-1.0f, 0.0f} : Vec2{1.0f, 0.0f};
                next = neighbour(*g, all, g->focused(), dir, true);
            }
            if (next) g->focus(next);
        }
    }
    g->frameShown = keyboardMode_ && g->focused() != nullptr;

    // Pressing may load a scene or close this very group: nothing of it is used after.
    if (press) {
        if (Button* b = g->focused()) b->click();
    } else if (back) {
        if (Button* b = g->back.get()) b->click();
    }
}

// A group over play (a tip the run goes on under) has no focus to move: the
// arrows and the jump stay the chicken's. Enter, Space and the south button
// press its focused button, Escape and the east button its back; it takes
// only Enter, Escape and the east button, and only on the frame they press,
// so a Space that presses is also a jump.
void FocusNavigator::stepBesidePlay(FocusGroup& g, Input& input) {
    const bool enter = input.getKeyDown(Key::Enter);
    const bool press = enter || input.getKeyDown(Key::Jump);
    const bool escape = input.getKeyDown(Key::Escape), east = input.getKeyDown(Key::Back);
    const bool back = g.back && (escape || east);
    if (enter) input.take(Key::Enter);
    if (back) {
        input.take(Key::Escape);
        input.take(Key::Back);
    }
    if (press || back) keyboardMode_ = true;
    g.frameShown = keyboardMode_ && g.focused() != nullptr;
    if (press) {
        if (Button* b = g.focused()) b->click();
    } else if (back) {
        g.back->click();
    }
}

}  // namespace hl
