#pragma once
// The goal. The rest of the party waits beside it; the playing chicken clears
// the stage by standing inside it on the ground (a jump through it does not
// count), once.
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace hl {

class BoxCollider2D;

class FinishFlag : public Component {
public:
    bool isNeedChicken = true;
    std::vector<Ref<GameObject>> chickens;   // display slots for the waiting party
    std::vector<std::string> chickensIdle;   // idle picture per chicken index
    Ref<BoxCollider2D> boxCollider;

    static void describe(TypeBuilder<FinishFlag>& t);

    void awake() override;
    void start() override;
    void onTriggerStay(const ContactReport& other) override;

private:
    // Also holds when the goal's area is not a box (nothing to switch off).
    bool fired_ = false;
};

}  // namespace hl
