#pragma once
// Base of every stage object the brown chicken's foresight can rehearse:
// traps, moving and hidden platforms, vanishing ground, item blocks and the
// enemies. While the future runs, setting one off is only a rehearsal; when
// the future ends the foresight calls Reset on every one of them, and each
// puts itself back as it was.
//
// Two rules decide what Reset undoes:
// - set off in the present while the foresight is ready (the brown chicken's
//   slot live, its power not running), the object was really triggered: it
//   records isRealTrigger and its Reset leaves it as it is;
// - set off inside the future, it records that instead (isFutureDead of the
//   vanishing ground and the enemies) and only that is undone.
//
//   class BearTrap : public ResetAbleTrap {
//       void onTriggerEnter(...) override { isRealTrigger = isRealTriggerNow(); snap(); }
//       void Reset() override { if (!isRealTrigger) open(); }
//   };
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace hl {

class Scene;

class ResetAbleTrap : public Component {
public:
    // Puts the object back as it was before the current future set it off.
    virtual void Reset() = 0;

    // Every resettable object on an active object of the scene, in scene
    // order: what the foresight gathers before its first frame.
    static std::vector<Ref<ResetAbleTrap>> GatherActive(const Scene& scene);
    // Reset on each one still alive, in the order given.
    static void ResetAll(const std::vector<Ref<ResetAbleTrap>>& traps);

protected:
    // Set off now, would this be a real trigger (see the rules above)?
    static bool isRealTriggerNow();
    // Is the future vision running now?
    static bool isInFuture();
};

}  // namespace hl
