// Objects drawn off their simulated pose (bodies between physics steps): the
// draw walk carries them and their children there, the transforms stay put.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/DrawPoseSource.h"
#include "platform/render/NullRenderer.h"
#include "platform/view/Shape.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"
#include "view/ViewFixture.h"

namespace hl::test {
namespace {

constexpr const char* kChicken = "chicken_white/idle_0";

// Stands in for the physics: a fixed drawn pose per object.
class FixedPoses : public EngineSystem, public DrawPoseSource {
public:
    std::map<const GameObject*, std::pair<Vec2, float>> drawnAt;
    bool drawPose(const GameObject& o, DrawPose& pose) override {
        auto it = drawnAt.find(&o);
        if (it == drawnAt.end()) return false;
        pose = {it->second.first, it->second.second, o.position(), o.rotation()};
        return true;
    }
};

void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST(DrawnPose, ObjectAndSubtreeDrawAtTheDrawnPoseWhileTransformsStay) {
    ViewEngine v(std::make_unique<NullRenderer>());
    FixedPoses poses;
    v.engine->addSystem(&poses);

    GameObject* hen = v.object("Hen", {2, 0});
    v.object("Beak", {3, 0})->setParent(hen);
    GameObject* beak = hen->children().front().get();
    GameObject* egg = v.object("Egg", {2, 5});  // a body of its own under the hen
    egg->setParent(hen);
    GameObject* fence = v.object("Fence", {-4, 0});
    for (GameObject* o : {hen, beak, egg, fence}) o->addComponent<SpriteRenderer>()->setSprite(kChicken);
    auto* box = beak->addComponent<Shape>();
    box->worldSpace = true;
    box->size = {1, 1};
    auto* label = hen->addComponent<TextLabel>();
    label->text = "hen";
    label->worldSpace = true;

    // Drawn a step behind and turned a quarter back; the egg has its own pose.
    poses.drawnAt[hen] = {{1, 0}, 90.0f};
    poses.drawnAt[egg] = {{2, 6}, 0.0f};
    v.frame();

    const DrawList& list = v.view->lastDrawList();
    std::vector<const SpriteCommand*> spritesDrawn;
    const QuadCommand* quad = nullptr;
    const TextCommand* text = nullptr;
    for (const auto& e : list.sorted()) {
        if (e.kind == DrawKind::Sprite) spritesDrawn.push_back(&list.sprite(e));
        if (e.kind == DrawKind::Quad) quad = &list.quad(e);
        if (e.kind == DrawKind::Text) text = &list.text(e);
    }
    ASSERT_EQ(spritesDrawn.size(), 4u);  // scene order: hen, beak, egg, fence
    expectNear(spritesDrawn[0]->position, {1, 0});
    EXPECT_NEAR(spritesDrawn[0]->rotation, 90.0f, 1e-4f);
    // The beak, one unit ahead of the hen, turns with it about the hen.
    expectNear(spritesDrawn[1]->position, {1, 1});
    EXPECT_NEAR(spritesDrawn[1]->rotation, 90.0f, 1e-4f);
    ASSERT_NE(quad, nullptr);
    expectNear({quad->rect.x + quad->rect.w / 2, quad->rect.y + quad->rect.h / 2}, {1, 1});
    EXPECT_NEAR(quad->rotation, 90.0f, 1e-4f);
    // The egg's own drawn pose already holds its parent's motion.
    expectNear(spritesDrawn[2]->position, {2, 6});
    EXPECT_NEAR(spritesDrawn[2]->rotation, 0.0f, 1e-4f);
    // Nothing else moves.
    expectNear(spritesDrawn[3]->position, {-4, 0});
    ASSERT_NE(text, nullptr);
    const Vec2 simulatedCentre = v.view->view().worldToCanvas({2, 0});
    const Vec2 drawnCentre = v.view->view().worldToCanvas({1, 0});
    EXPECT_NEAR(text->box.x + text->box.w / 2, drawnCentre.x, 1e-2f);
    EXPECT_NE(drawnCentre.x, simulatedCentre.x);

    EXPECT_EQ(hen->position(), Vec2(2, 0));
    EXPECT_EQ(hen->rotation(), 0.0f);
    EXPECT_EQ(beak->position(), Vec2(3, 0));
    v.engine->removeSystem(&poses);
}

}  // namespace
}  // namespace hl::test
