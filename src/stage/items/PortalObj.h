#pragma once
// One end of a pair of portals. Standing in it for kStandSeconds (the
// chicken's countdown dial empties meanwhile) carries the chicken to the
// partner. Leaving any portal cancels a countdown and arms teleporting again;
// the chicken that just arrived must step out of the partner before it can
// travel back.
#include "platform/core/ComponentDecl.h"

namespace hl {

class BoxCollider2D;

class PortalObj : public Component {
public:
    static constexpr float kStandSeconds = 2.0f;

    Ref<PortalObj> targetPotal;  // the partner

    bool isCounting = false;     // the chicken stands here and the countdown runs
    bool isSending = false;      // the chicken was just sent away from here

    static void describe(TypeBuilder<PortalObj>& t);

    void awake() override;
    void onTriggerEnter(const ContactReport& report) override;
    void onTriggerExit(const ContactReport& report) override;

    // The journey itself (the end of the countdown).
    void Teleport();

private:
    Ref<BoxCollider2D> box_;
};

}  // namespace hl
