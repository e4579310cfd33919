#pragma once
// A small overlay element fed from the stage each frame; the timer text is
// the only kind so far.
#include <string>

#include "flow/UIType.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Math.h"

namespace hl {

class UiText;

class GameUI : public Component {
public:
    UIType type = UIType::TIMERTEXT;
    Ref<UiText> text;  // own caption, taken at creation

    // Red reads as "hurry" below this many timer units.
    static constexpr int kHurryBelow = 100;
    static constexpr Color kHurryColor{1.0f, 0.0f, 0.0f, 1.0f};

    static void describe(TypeBuilder<GameUI>& t);

    void awake() override;
    void update() override;

    void TimerUpdate();
    // "TIME\n007": at least three digits.
    static std::string timerText(int timer);
};

}  // namespace hl
