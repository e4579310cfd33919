#pragma once
// Runs the game's tweens: steps them after update with the frame's game and
// real deltas (so tweens set to unscaled keep moving while time is stopped),
// and drops the tweens of every object that is destroyed, so no setter
// reaches a freed object.
//
// Made once next to the engine, which it joins on construction and leaves on
// destruction (it must go before the engine does).
#include "platform/core/EngineSystem.h"
#include "platform/tween/TweenManager.h"

namespace hl {

class TweenSystem final : public EngineSystem {
public:
    // The tweens of the running engine, if it has them.
    static TweenSystem* instance();

    // Shakes draw from the engine's seed, so a run replays bit for bit.
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    TweenManager& tweens() { return tweens_; }

    void afterUpdate(Engine& engine) override;
    // Shakes restart from the run's seed with every scene, as the engine's generator does.
    void afterSceneChange(Engine& engine) override;
    void onObjectDestroyed(Engine& engine, GameObject& object) override;

private:
    Engine& engine_;
    TweenManager tweens_;
};

}  // namespace hl
