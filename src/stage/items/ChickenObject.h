#pragma once
// A chicken asleep in the stage. Touching it stops the chicken the player
// steers and offers a swap through the interaction prompt: the player takes
// over the sleeping chicken, its power included, and the chicken played until
// then falls asleep in its place. Offered once; refused while the live power
// runs. A touch inside the brown chicken's future only ends the future.
#include <string>
#include <vector>

#include "flow/InteractionObject.h"

namespace hl {

class BoxCollider2D;
class PlayerController;

class ChickenObject : public InteractionObject {
public:
    int chickenId = 0;  // the chicken asleep here (0 white ... 4 sky-blue)
    int tempChickenId = 0;
    Ref<BoxCollider2D> collider2D;
    Ref<PlayerController> pC;
    std::vector<std::string> playerSleepSpr;  // sleeping picture of each chicken, by chicken number

    static void describe(TypeBuilder<ChickenObject>& t);

    void awake() override;
    void start() override;
    void onTriggerEnter(const ContactReport& report) override;
    bool OnInteraction() override;

    // The swap is on offer now (touched, not yet used).
    bool isOffered() const { return !isAlreadyChange; }

private:
    PlayerController* player();
    void showChicken(int chicken);
    // chickenId names one of the five chickens; said once when it does not.
    bool knowsItsChicken();
    bool warned_ = false;
};

}  // namespace hl
