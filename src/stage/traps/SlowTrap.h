#pragma once
// A sticky surface (mud, sap): the chicken on it moves at `playerSlow` of its
// speed, also while the blue chicken's acceleration would change it, and gets
// its speed back when it steps off.
#include "platform/core/ComponentDecl.h"

namespace hl {

class SlowTrap : public Component {
public:
    float playerDefaultSpeed = 1.0f;  // the chicken's speed when it stepped on
    float playerSlow = 0.75f;         // the chicken's speed on the surface

    static void describe(TypeBuilder<SlowTrap>& t);

    void onContactEnter(const ContactReport& report) override;
    void onContactStay(const ContactReport& report) override;
    void onContactExit(const ContactReport& report) override;
};

}  // namespace hl
