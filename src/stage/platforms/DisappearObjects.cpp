/*
 * Fades a fence and two barn parts between opaque and nearly clear, depending on how close the
 * player's x is to a list of markers. Each frame works out nearness afresh, then starts a fade
 * only if one reference renderer rests exactly at the opposite end. That renderer's colour is the
 * only record of progress, so the parts must first be set to opaque white.
 */
#include "stage/platforms/DisappearObjects.h"

#include <cmath>

#include "flow/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/view/SpriteRenderer.h"

namespace hl {

void DisappearObjects::describe(TypeBuilder<DisappearObjects>& t) {
    t.field("player", &DisappearObjects::player)
        .field("Fence", &DisappearObjects::Fence)
        .field("Barn1", &DisappearObjects::Barn1)
        .field("Barn2", &DisappearObjects::Barn2)
        .field("objTrans", &DisappearObjects::objTrans)
        .field("distance", &DisappearObjects::distance)
        .runtimeField("isTrigger", &DisappearObjects::isTrigger);
}

void DisappearObjects::start() {
    if (!player) player.reset(Game::playerObject());
    for (SpriteRenderer* barn : {Barn1.get(), Barn2.get()})
        if (barn) barn->materialColor = Color::white();
    if (SpriteRenderer* fence = Fence.get()) fence->color = Color::white();
}

// Null only when none of the three parts is set; update then starts no fade.
SpriteRenderer* DisappearObjects::reference() const {
    if (Fence) return Fence.get();
    return Barn1 ? Barn1.get() : Barn2.get();
}

float DisappearObjects::shownAlpha() const {
    const SpriteRenderer* r = reference();
    if (!r) return 1.0f;
    return r == Fence.get() ? r->color.a : r->materialColor.a;
}

void DisappearObjects::update() {
    isTrigger = false;
    if (!player) player.reset(Game::playerObject());  // a chicken that came after the scenery
    if (const GameObject* p = player.get()) {
        const float x = p->position().x;
        // The comparison is strict and ignores height: with distance 1 and a marker at x = 5, the
        // player counts at 4.5 but not at 4.
        for (const Ref<GameObject>& marker : objTrans)
            if (marker && std::fabs(x - marker->position().x) < distance) isTrigger = true;
    }
    SpriteRenderer* ref = reference();
    if (!ref) return;
    // Only from rest at the other end: a fade under way is left to finish.
    const Color shown = ref == Fence.get() ? ref->color : ref->materialColor;
    // Near a marker, the fade must leave from alpha 1 towards 0.1; away from them, from 0.1
    // towards 1. A reference at 0.4 matches neither end, so no second fade starts over the first.
    // All channels are compared, so a reference that isn't white never matches.
    const Color atRest = Color::white().withAlpha(isTrigger ? 1.0f : kSeeThroughAlpha);
    if (shown != atRest) return;
    const float target = isTrigger ? kSeeThroughAlpha : 1.0f;
    if (SpriteRenderer* fence = Fence.get())
        tweens::fieldTo(fence, &SpriteRenderer::color, fence->color.withAlpha(target), kFadeSeconds);
    // The barn parts are not checked themselves: they keep in step because their fades start in
    // the same frame and last as long as the fence's.
    for (SpriteRenderer* barn : {Barn1.get(), Barn2.get()})
        if (barn)
            tweens::fieldTo(barn, &SpriteRenderer::materialColor, barn->materialColor.withAlpha(target), kFadeSeconds);
}

}  // namespace hl
