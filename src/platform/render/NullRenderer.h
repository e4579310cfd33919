#pragma once
// Headless: lays the frame out (sorting, culling, triangles) exactly as a
// drawing renderer would, and draws nothing. For servers, tests and tools.
#include "platform/render/FramePlan.h"
#include "platform/render/Renderer.h"

namespace hl {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(PixelSize output = {1920, 1080});

    void setOutputSize(PixelSize output) { output_ = output; }
    PixelSize outputSize() const override { return output_; }
    FrameStats render(const DrawList& list, const FrameSettings& settings) override;
    bool drawsPixels() const override { return false; }

    const FramePlan& lastPlan() const { return plan_; }

private:
    PixelSize output_;
    FramePlan plan_;
};

}  // namespace hl
