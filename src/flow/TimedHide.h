#pragma once
// A short-lived notice (the save point's "세이브 포인트!"): each time its object
// is shown it pops in and hides itself again after `seconds` of real time, so
// the notice never stays over play.
#include "platform/core/ComponentDecl.h"

namespace hl {

class TimedHide : public Component {
public:
    float seconds = 2.0f;
    float popSeconds = 0.25f;  // 0: no pop

    static void describe(TypeBuilder<TimedHide>& t);

    void onEnable() override;

private:
    Task hideLater();
};

}  // namespace hl
