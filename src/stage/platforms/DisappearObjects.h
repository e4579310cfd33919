#pragma once
// Scenery drawn in front of the chicken's path (a fence and a barn's two
// parts) that turns see-through while the chicken is near one of its markers
// and solid again once it has gone by. Each change is a 0.75 s fade that is
// never cut short: a change of nearness during a fade waits for its end.
//
// The fence's colour tells where the scenery is; the barn's parts fade their
// material's colour, the fence its own.
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace hl {

class SpriteRenderer;

class DisappearObjects : public Component {
public:
    static constexpr float kSeeThroughAlpha = 0.1f;
    static constexpr float kFadeSeconds = 0.75f;

    Ref<GameObject> player;              // whose x counts; the stage chicken when not set
    Ref<SpriteRenderer> Fence;
    Ref<SpriteRenderer> Barn1;
    Ref<SpriteRenderer> Barn2;
    std::vector<Ref<GameObject>> objTrans;  // markers along the path
    bool isTrigger = false;              // the chicken is near a marker this frame
    float distance = 1.0f;               // how near counts, along x

    static void describe(TypeBuilder<DisappearObjects>& t);

    // The alpha the scenery shows now (the fence's, or the first part there is).
    float shownAlpha() const;

    void start() override;
    void update() override;

private:
    SpriteRenderer* reference() const;
};

}  // namespace hl
