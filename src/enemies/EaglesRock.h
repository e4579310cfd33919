#pragma once
// The rock an eagle carries and drops. It hangs hidden under the eagle
// (its body off) until the eagle picks it up; dropped, it falls on its own
// and is deadly ("DEADABLE" in its prefab). It shatters into stone chips on
// the ground, or is simply lost in a pit, and either way goes back under
// the eagle, hidden, and the eagle has no rock any more.
//
// The pink chicken's time bomb breaks a falling rock the same way, so the
// eagle can fetch another.
#include "abilities/TimeBombTarget.h"
#include "platform/core/ComponentDecl.h"

namespace hl {

class EagleEnemy;
class Rigidbody2D;

class EaglesRock : public Component, public TimeBombTarget {
public:
    // Where it hangs under the eagle.
    static constexpr Vec2 kCatchingPos{0.0f, -1.0f};

    Vec2 chatchingPos = kCatchingPos;
    Ref<GameObject> parentTrm;  // the eagle's object it goes back to
    Ref<Rigidbody2D> rigid;
    Ref<EagleEnemy> eagleEnemy;

    static void describe(TypeBuilder<EaglesRock>& t);

    // Back under the eagle, hidden; the eagle has no rock.
    void OnReset();
    // Let go of and falling (not yet back).
    bool isFalling() const;

    bool OnTimeBomb() override;

    void awake() override;
    void start() override;
    void onContactEnter(const ContactReport& report) override;
    void onTriggerEnter(const ContactReport& report) override;

private:
    void shatter();
};

}  // namespace hl
