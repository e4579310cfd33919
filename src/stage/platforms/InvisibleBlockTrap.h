#pragma once
// A hidden block. INVISIBLE is solid and never shows; TRIGGER is solid and
// shows (with a pop and its sound) the first time the chicken touches it;
// TRIGGERIFUP lets the chicken through, unless the chicken jumps up into it:
// then it shows and turns into a solid one-unit block.
//
// While a TRIGGERIFUP block is passable it sits on the "Trigger" physics
// layer, so the chicken's ground probe (and anything else that looks for
// "Ground") does not take the air inside it for ground; once solid it is back
// on the layer it was made with.
//
// Shown while the brown chicken's foresight is ready but not running, the
// block stays shown through Reset; shown inside the future, Reset hides it.
//
// A map object picks the kind with the property "InvisibleBlockTrap.type"
// (in scene and prefab files "type" names the component, so the prefab keeps
// the default, INVISIBLE).
#include "platform/core/ComponentDecl.h"
#include "stage/ResetAbleTrap.h"
#include "stage/platforms/InvisibleBlockType.h"

namespace hl {

class Animator;
class BoxCollider2D;
class PlayerController;
class SpriteRenderer;

class InvisibleBlockTrap : public ResetAbleTrap {
public:
    static constexpr float kAppearVolume = 1.0f;
    // Revealed from below, the block is this size, centred on the object.
    static constexpr Vec2 kSolidSize{1.0f, 1.0f};
    static constexpr const char* kPassableLayer = "Trigger";
    static constexpr const char* kHiddenState = "InvisibleBlock_Hidden";
    static constexpr const char* kPopState = "InvisibleBlock_Pop";

    InvisibleBlockType type = InvisibleBlockType::INVISIBLE;
    Ref<PlayerController> pc;     // the stage chicken, taken before the first frame
    Ref<SpriteRenderer> sr;       // the block's picture (on it or a child)
    Ref<BoxCollider2D> bc;
    Ref<Animator> animator;       // the pop, optional (beside the picture)
    Vec2 offset{};                // the passable collider as made (TRIGGERIFUP)
    Vec2 bcSize{};
    float alpha = 1.0f;           // the picture's opacity as made
    bool isTrigger = false;       // shown
    bool isRealTrigger = false;   // shown for real: Reset leaves it

    static void describe(TypeBuilder<InvisibleBlockTrap>& t);

    void Reset() override;

    void start() override;
    void onContactEnter(const ContactReport& report) override;
    void onTriggerEnter(const ContactReport& report) override;

    // Can the chicken stand on it now?
    bool isSolid() const;

private:
    void show();
    void setPassable(bool passable);
    int solidLayer_ = 0;
};

}  // namespace hl
