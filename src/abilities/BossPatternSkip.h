#pragma once
// What a boss gives the pink chicken's time bomb: a blast that reaches a boss
// (a collider tagged "Boss", on the boss's object or a child of it) breaks
// the time of its next attack, which is then skipped. The boss component
// implements this and keeps the request until its pattern loop reads it.
//
//   class Boss : public Component, public BossPatternSkip {
//       bool nextPatternCancel = false;
//       void BossHitBoom() override { nextPatternCancel = true; }
//   };
namespace hl {

class BossPatternSkip {
public:
    virtual ~BossPatternSkip() = default;

    // The next attack pattern is to be cancelled.
    virtual void BossHitBoom() = 0;
};

}  // namespace hl
