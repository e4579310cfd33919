#pragma once
// The chicken figure of the life-over screen: wakes and runs off once, and
// hands "chapter again" to the game manager.
#include "platform/core/ComponentDecl.h"
#include "platform/core/Ref.h"

namespace hl {

class Animator;

class LifeOverPlayer : public Component {
public:
    Ref<Animator> ani;
    bool aniStart = false;

    static void describe(TypeBuilder<LifeOverPlayer>& t);

    void PlayAwakeAni();
    void ChapterAgain();

    void awake() override;
};

}  // namespace hl
