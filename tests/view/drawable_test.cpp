// A drawn kind the render system has never heard of: a component that
// implements Drawable is met in the hierarchy walk, sorts with the sprites by
// layer, order and scene order, and is carried by a body's drawn pose.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/DrawPoseSource.h"
#include "platform/render/NullRenderer.h"
#include "platform/view/Drawable.h"
#include "platform/view/SpriteRenderer.h"
#include "view/ViewFixture.h"

namespace hl::test {
namespace {

constexpr const char* kChicken = "chicken_white/idle_0";

// A soft square around its object, as a game might add a glow.
class Halo : public Component, public Drawable {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void collectDraws(DrawContext& ctx) override {
        const Vec2 p = ctx.placed(gameObject().position());
        QuadCommand q;
        q.rect = {p.x - 1.0f, p.y - 1.0f, 2.0f, 2.0f};
        q.rotation = ctx.turned(gameObject().rotation());
        q.layer = ctx.layers.index(sortingLayer);
        q.order = sortingOrder;
        ctx.list.addQuad(q);
    }
};

// What was drawn, back to front: "sprite@x" or "halo@x" by the drawn centre.
std::vector<std::string> drawn(const DrawList& list) {
    std::vector<std::string> out;
    for (const auto& e : list.sorted()) {
        if (e.kind == DrawKind::Sprite) out.push_back("sprite@" + std::to_string(int(list.sprite(e).position.x)));
        if (e.kind == DrawKind::Quad) {
            const Rect& r = list.quad(e).rect;
            out.push_back("halo@" + std::to_string(int(r.x + r.w / 2)));
        }
    }
    return out;
}

TEST(DrawableHook, ANewKindSortsWithSpritesAndSkipsWhenDisabledOrInactive) {
    ViewEngine v(std::make_unique<NullRenderer>());
    v.object("Front", {0, 0})->addComponent<Halo>()->sortingLayer = "Foreground";
    v.object("A", {1, 0})->addComponent<SpriteRenderer>()->setSprite(kChicken);
    v.object("B", {2, 0})->addComponent<Halo>();
    v.object("C", {3, 0})->addComponent<SpriteRenderer>()->setSprite(kChicken);
    v.object("Behind", {4, 0})->addComponent<Halo>()->sortingOrder = -1;
    v.object("Off", {5, 0})->addComponent<Halo>()->setEnabled(false);
    GameObject* asleep = v.object("Asleep", {6, 0});
    asleep->addComponent<Halo>();
    asleep->setActive(false);
    v.frame();

    // Equal keys keep scene order; a lower order goes behind, a later layer in front.
    EXPECT_EQ(drawn(v.view->lastDrawList()),
              (std::vector<std::string>{"halo@4", "sprite@1", "halo@2", "sprite@3", "halo@0"}));
}

// Stands in for the physics: one object drawn a step behind its simulated pose.
class OnePose : public EngineSystem, public DrawPoseSource {
public:
    const GameObject* body = nullptr;
    Vec2 drawnAt;
    bool drawPose(const GameObject& o, DrawPose& pose) override {
        if (&o != body) return false;
        pose = {drawnAt, 90.0f, o.position(), o.rotation()};
        return true;
    }
};

TEST(DrawableHook, ANewKindUnderAMovingBodyIsDrawnWhereTheBodyIsDrawn) {
    OnePose poses;  // outlives the engine that holds it
    ViewEngine v(std::make_unique<NullRenderer>());
    v.engine->addSystem(&poses);
    GameObject* hen = v.object("Hen", {10, 0});
    GameObject* glow = v.object("Glow", {11, 0});
    glow->setParent(hen);
    glow->addComponent<Halo>();
    poses.body = hen;
    poses.drawnAt = {8, 0};
    v.frame();

    const DrawList& list = v.view->lastDrawList();
    ASSERT_EQ(list.sorted().size(), 1u);
    const QuadCommand& q = list.quad(list.sorted()[0]);
    // One unit ahead of the hen, turned a quarter with it about the hen.
    EXPECT_NEAR(q.rect.x + q.rect.w / 2, 8.0f, 1e-4f);
    EXPECT_NEAR(q.rect.y + q.rect.h / 2, 1.0f, 1e-4f);
    EXPECT_NEAR(q.rotation, 90.0f, 1e-4f);
    EXPECT_EQ(glow->position(), (Vec2{11, 0}));  // the transform stays as simulated
}

}  // namespace
}  // namespace hl::test
