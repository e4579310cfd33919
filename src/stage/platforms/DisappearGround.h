#pragma once
// Ground that crumbles under the chicken: a touch starts it cracking and
// fading to nothing over `disappearTime` seconds, then its collider goes and
// the chicken falls through. It does not come back by itself.
//
// The foresight's Reset brings it back (solid, opaque) only if a fade of it
// ever began inside the future: ground that crumbled in the present stays
// gone, unless it had crumbled once in a rehearsal before.
#include <string>

#include "platform/core/ComponentDecl.h"
#include "platform/tween/TweenHandle.h"
#include "stage/ResetAbleTrap.h"

namespace hl {

class Animator;
class Collider2D;
class SpriteRenderer;

class DisappearGround : public ResetAbleTrap {
public:
    static constexpr float kCrumbleVolume = 1.0f;
    static constexpr const char* kSolidState = "DisappearGround_Solid";
    static constexpr const char* kCrumbleState = "DisappearGround_Crumble";

    float disappearTime = 1.0f;        // seconds of the fade
    std::string Audio_Crumble;         // the crack as the fade begins
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Collider2D> collider2D;
    Ref<Animator> animator;            // the cracks spreading, optional (beside the picture)
    bool isFutureDead = false;         // a fade began inside the future; never cleared
    bool isFading = false;
    bool isGone = false;               // faded out, the collider off

    static void describe(TypeBuilder<DisappearGround>& t);

    void Disappear();
    void Reset() override;

    void awake() override;
    void onContactEnter(const ContactReport& report) override;

private:
    Color solidColor_ = Color::white();
    TweenRef fade_;
};

}  // namespace hl
