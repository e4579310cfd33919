/*
 * Works out what an object inherits from the groups on itself and on its ancestors. The three
 * queries share one walk up the parents and fold each enabled group into a running value. No
 * result is stored, so a changed group counts at the next query, and without groups the answers
 * are 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace hl {

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

namespace {

template <class F>
void forEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        // This only skips objects without a group; the loop below visits each one, since an object
        // can carry several.
        if (!o->getComponent<CanvasGroup>()) continue;  // remembered: most objects have none
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !g->isDestroyed() && g->enabled())
                visit(*g);
    }
}

}  // namespace

float CanvasGroup::effectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    // Clamped per group, so an alpha of 2 cannot undo a parent's 0.5.
    forEachGroup(object, [&](const CanvasGroup& g) { a *= clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::effectiveInteractable(const GameObject& object) {
    bool on = true;
    forEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::effectiveBlocksRaycasts(const GameObject& object) {
    bool on = true;
    forEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace hl
