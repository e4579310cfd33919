#pragma once
// Fades and locks a whole subtree at once: a menu fading in is one alpha, a
// popup under a transition is one flag. Groups nest: alphas multiply,
// interactable and blocksRaycasts must hold on every group up the tree.
#include "platform/core/Component.h"
#include "platform/core/ComponentDecl.h"

namespace hl {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void describe(TypeBuilder<CanvasGroup>& t);

    void setAlpha(float a) { alpha = a; }
    void setInteractable(bool on) { interactable = on; }
    void setBlocksRaycasts(bool on) { blocksRaycasts = on; }

    // The cascade seen from one object (its own groups included). Disabled
    // groups do not count.
    static float effectiveAlpha(const GameObject& object);
    static bool effectiveInteractable(const GameObject& object);
    static bool effectiveBlocksRaycasts(const GameObject& object);
};

}  // namespace hl
