#pragma once
// The UI service: lays out and draws every canvas, and turns this frame's
// touches and pointer into widget events.
//
// Add it to the engine after Input: both read in beginFrame, and the UI must
// see the input of the same frame, so widget events fire before any update hook.
//
// Draw order: canvases by sortingOrder (equal ones in scene order), inside a
// canvas depth first in hierarchy order, so later siblings are on top.
// Hit tests walk that order backwards: the topmost raycast target under a
// finger takes it, whether or not it has a handler, so a panel stops presses
// reaching the buttons under it.
//
// It is a DrawSource: a render system in the same engine draws the canvases
// after the world, on the "UI" sorting layer, in reference units spread over
// the whole view: 1080 units of height on screens wider than 16:9 (2340 units
// across a 2340x1080 phone), 1920 of width on narrower ones, the 1920x1080
// reference area centred (RectTransform::canvasRect(), ViewTransform.h).
// Touches and the pointer arrive in the same units, so hit tests match what
// is drawn up to the real screen edges.
//
// After the pointer, the menu keys go to the focus group in front
// (FocusGroup.h), and the focused button's frame is drawn over it.
#include <map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerEvent.h"
#include "platform/view/DrawSource.h"

namespace hl {

class Component;
class DrawList;
class GameObject;
class Graphic;
class Scene;
class SpriteLibrary;

class UiSystem : public EngineSystem, public DrawSource {
public:
    static UiSystem* instance();  // the UI of the running engine, if any
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The sorting layer index UI commands carry (the render system sets the "UI" index).
    void setSortingLayer(int layer) { layer_ = layer; }
    int sortingLayer() const { return layer_; }

    // Every visible graphic of the active scene as canvas-space commands.
    void appendDrawCommands(DrawList& list, const SpriteLibrary* sprites) const;
    // The render system's call: picks the "UI" layer (the topmost one when the
    // layer list has none) and appends the canvases.
    void appendFrame(DrawList& list, const SpriteLibrary& sprites, const SortingLayers& layers) override;

    // The graphics of the active scene in draw order (active, enabled, inside a canvas).
    std::vector<Graphic*> graphicsInDrawOrder() const;
    // The topmost raycast target under a canvas point, or null.
    Graphic* raycast(Vec2 canvasPoint) const;

    void beginFrame(Engine& engine) override;
    void beforeSceneChange(Engine& engine) override;

    const FocusNavigator& focus() const { return focus_; }

private:
    struct Tracking {
        Ref<Component> pressed;  // handler the finger went down on
        Ref<Component> hovered;  // handler under the finger now
    };
    Component* handlerAt(Vec2 canvasPoint) const;
    void fingerDown(int id, Vec2 pos);
    void fingerMoved(int id, Vec2 pos);
    void fingerUp(int id, Vec2 pos);
    void hover(Tracking& t, Component* now, const PointerEvent& e);
    void appendFocusFrame(const Graphic& target, DrawList& list, const SpriteLibrary* sprites, int order) const;

    std::map<int, Tracking> fingers_;
    FocusNavigator focus_;
    int layer_ = 0;
    UiSystem* previousInstance_ = nullptr;
};

}  // namespace hl
