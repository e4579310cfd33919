#pragma once
// Watches the progress store after every frame and, the first time in a run
// that progress is not being saved, puts up the SaveFailedNotice banner. The
// store itself only logs; this is where the player hears of it.
#include "platform/core/EngineSystem.h"

namespace hl {

class SaveNoticeSystem : public EngineSystem {
public:
    explicit SaveNoticeSystem(Engine& engine);
    ~SaveNoticeSystem() override;
    SaveNoticeSystem(const SaveNoticeSystem&) = delete;
    SaveNoticeSystem& operator=(const SaveNoticeSystem&) = delete;

    void afterUpdate(Engine& engine) override;

    bool shown() const { return shown_; }

private:
    Engine& engine_;
    bool shown_ = false;
};

}  // namespace hl
