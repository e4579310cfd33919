#pragma once
// Something the pink chicken's time bomb can blow away. The bomb already
// clears whatever is tagged "DEADABLE" or "TrapTrigger" and whatever stands on
// the "Enemy" layer: it switches the body off and fades the sprite to cyan,
// then out. An object that needs more than that (an enemy that should play
// its own death, a trap that must stay reset-able) carries a component
// implementing this, and the blast asks it first.
//
//   class CatEnemy : public Enemy, public TimeBombTarget {
//       bool OnTimeBomb() override { Die(); return true; }   // the cat falls its own way
//   };
//
// Anything that implements it is a target, whatever its tag or layer.
namespace hl {

class TimeBombTarget {
public:
    virtual ~TimeBombTarget() = default;

    // The blast reached this object. True when the object has dealt with its
    // own end; false lets the bomb do its usual cyan fade and switch-off.
    virtual bool OnTimeBomb() = 0;
};

}  // namespace hl
