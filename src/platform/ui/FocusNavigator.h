#pragma once
// The keyboard and gamepad side of the UI service: finds the live focus
// group in front, moves its focus, presses and goes back, takes the keys it
// answers, and says which button wears the focus frame (FocusGroup.h).
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace hl {

class Button;
class GameObject;
class FocusGroup;
class Input;
class Scene;

class FocusNavigator {
public:
    // Once per frame, after the touches and the pointer.
    void step(Scene& scene, Input& input);
    void forget();

    // The live group in front of everything, or null.
    static FocusGroup* groupInFront(Scene& scene);
    // The button nearest `from` in direction `dir` (unit axis), or null.
    static Button* neighbour(const FocusGroup& group, const std::vector<Button*>& buttons, const Button* from,
                             Vec2 dir, bool wrap);

    // The object that wears the frame this frame, or null.
    const GameObject* framed() const;
    FocusGroup* group() const { return group_.get(); }

    // Whether a menu key was used since the last touch or click.
    bool keyboardMode() const { return keyboardMode_; }

private:
    void stepBesidePlay(FocusGroup& g, Input& input);

    Ref<FocusGroup> group_;
    float lastAxis_ = 0.0f;
    bool keyboardMode_ = false;
};

}  // namespace hl
