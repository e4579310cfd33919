#pragma once
// A service that draws something besides the scene's own renderers, such as
// the UI canvases. The render system asks every engine service that is one,
// in the engine's service order, once per frame after gathering the scene, so
// a source needs no registration and stops drawing when it leaves the engine.
// Header only: a source depends on this interface, not on the render system.
namespace hl {

class DrawList;
class SortingLayers;
class SpriteLibrary;

class DrawSource {
public:
    virtual ~DrawSource() = default;
    // Adds this frame's commands. `layers` are the sorting layers the frame
    // uses; `sprites` the loaded atlases (sizes only on a headless renderer).
    virtual void appendFrame(DrawList& list, const SpriteLibrary& sprites, const SortingLayers& layers) = 0;
};

}  // namespace hl
