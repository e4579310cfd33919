#pragma once
// A draw list turned into vertex batches, ready for a back end to submit.
#include <cstddef>
#include <vector>

#include "platform/render/FrameStats.h"
#include "platform/render/MeshVertex.h"

namespace hl {

struct TexturePage;
struct TextCommand;

struct PlanItem {
    const TexturePage* page = nullptr;  // null: untextured
    const TextCommand* text = nullptr;  // set: a text to lay out and draw here
    bool opaque = false;                // every pixel it covers is replaced: drawn without blending
    std::size_t firstVertex = 0, vertexCount = 0;
    std::size_t firstIndex = 0, indexCount = 0;
};

struct PlanPass {
    MeshBuffer mesh;
    std::vector<PlanItem> items;
    void clear() { mesh.clear(); items.clear(); }
};

struct FramePlan {
    PlanPass world;
    PlanPass canvas;
    FrameStats stats;
    void clear() { world.clear(); canvas.clear(); stats = {}; }
};

}  // namespace hl
