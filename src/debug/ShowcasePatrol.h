#pragma once
// Walks the showcase chicken back and forth along the ground: it walks to one
// end, stands there a moment, turns and walks back. The walk bool of its
// Animator follows, so the chicken plays its walk and idle loops as it goes.
#include "platform/core/ComponentDecl.h"

namespace hl {

class Animator;
class SpriteRenderer;

class ShowcasePatrol : public Component {
public:
    float leftX = 0.0f;
    float rightX = 10.0f;
    float speed = 2.5f;         // units per second
    float restSeconds = 1.5f;   // standing still at each end
    Ref<Animator> animator;     // defaults to the first one on the object or below it
    Ref<SpriteRenderer> sprite; // flipped to face the way it walks

    static void describe(TypeBuilder<ShowcasePatrol>& t);

    bool walking() const { return resting_ <= 0.0f; }
    bool facingRight() const { return direction_ > 0; }

    void start() override;
    void update() override;

private:
    void show();

    int direction_ = 1;
    float resting_ = 0.0f;
};

}  // namespace hl
