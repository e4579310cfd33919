#pragma once
// A piece hanging over the way (a stalactite, a farm tool on a loft) that
// drops when the chicken walks into the trap's area. The piece is the first
// child and carries a TrapObj that decides what landing does.
//
// Dropped while the brown chicken could look ahead but did not, the drop is
// real and stays through the foresight's Reset; dropped inside the future it
// is only a rehearsal and Reset hangs the piece back up, whole.
//
// The bat boss drops copies of it at once with Init(gravity, true); those go
// away on their own a few seconds later.
#include <string>

#include "platform/core/ComponentDecl.h"
#include "stage/ResetAbleTrap.h"

namespace hl {

class Rigidbody2D;

class StalactiteTrap : public ResetAbleTrap {
public:
    static constexpr float kFallingVolume = 1.0f;
    // A stalactite the boss dropped is removed this long after.
    static constexpr double kDroppedLifeSeconds = 5.0;

    Ref<Rigidbody2D> childRb;
    Vec2 originPos{};
    float originRotation = 0.0f;
    Ref<GameObject> child;
    float gravitySpeed = 3.0f;  // the piece's gravity scale once it drops
    bool triggerImmediately = false;
    bool isTrigger = false;      // dropped by Init
    bool isRealTrigger = false;
    std::string state = "hanging";  // pieceState(), kept for the driver

    static void describe(TypeBuilder<StalactiteTrap>& t);

    void Init(float gravity, bool immediate);
    void Reset() override;

    void awake() override;
    void onTriggerEnter(const ContactReport& report) override;
    void lateUpdate() override { state = pieceState(); }

    // For the driver and tests: "hanging", "falling" or "broken" (shattered,
    // or landed harmless for a farm tool).
    std::string pieceState() const;

private:
    void drop();
    Task removeLater();

    std::string originTag_;
    int originLayer_ = 0;
};

}  // namespace hl
