/*
 * Checks the transform maths and the object hierarchy: the order of Euler rotations, world values
 * derived through a parent, aiming at a point, and lookup by path or name. Objects are spawned in
 * a fresh engine and read back without running a frame, so changes must show at once. A last test
 * covers the conversion from hue, saturation and value to a colour.
 */
#include "engine/core/Engine.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace zen;

namespace {
// Compares by distance, so the tolerance bounds the whole vector and not each component on its
// own.
void expectNear(vec3 a, vec3 b, const char* what) {
    EXPECT_NEAR(glm::length(a - b), 0.f, 1e-4f) << what << ": (" << a.x << "," << a.y << "," << a.z
                                                << ") vs (" << b.x << "," << b.y << "," << b.z << ")";
}
} // namespace

// The last row settles the order. Pitching first takes up from +y to +z, and the yaw then turns it
// to +x; with the yaw first, up would end at +z.
TEST(Transform, EulerConventionRotatesZThenXThenY) {
    const struct {
        vec3 euler;
        vec3 forward, up;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},   // yaw right: forward turns to +x
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // pitch down: forward turns to -y
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},  // roll: up turns to -x
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}}, // x applied before y
    };
    Engine engine;
    Transform& t = engine.activeScene().spawn("t").transform();
    for (const auto& c : cases) {
        t.setLocalEulerAngles(c.euler);
        expectNear(t.forward(), c.forward, "forward");
        expectNear(t.up(), c.up, "up");
        // The round trip is compared by direction and not by angles, because at a pitch of 90
        // degrees different Euler angles describe the same rotation.
        expectNear(quatFromEuler(eulerFromQuat(t.localRotation())) * vec3(0, 0, 1), c.forward,
                   "euler round trip");
    }
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    Engine engine;
    SceneObject& parent = engine.activeScene().spawn("p");
    SceneObject& child = parent.spawnChild("c");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale(vec3(2.f));
    child.transform().setLocalPosition({0, 0, 1});
    // Scale, then rotation, then position: (0,0,1) doubles to (0,0,2), the yaw turns it to
    // (2,0,0), and adding (10,0,0) gives (12,0,0).
    expectNear(child.transform().position(), {12, 0, 0}, "child world position");
    expectNear(child.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 0}, "inverse of own position");
    // The same steps undone: taking off the position leaves (2,0,0), turning back gives (0,0,2),
    // and halving gives (0,0,1).
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1}, "parent local");
    expectNear(child.transform().lossyScale(), vec3(2.f), "lossy scale");

    child.setParent(nullptr); // world pose is kept
    expectNear(child.transform().position(), {12, 0, 0}, "after unparenting");
    expectNear(child.transform().forward(), {1, 0, 0}, "forward kept");

    // The target is straight above, so the view direction is parallel to the up axis, which leaves
    // the roll undefined. Only forward is checked.
    child.transform().lookAt({12, 5, 0});
    expectNear(child.transform().forward(), {0, 1, 0}, "look straight up");
    child.transform().lookAt({12, 0, -5});
    expectNear(child.transform().forward(), {0, 0, -1}, "look back");
}

TEST(Transform, FindByPathAndName) {
    Engine engine;
    Scene& s = engine.activeScene();
    SceneObject& canvas = s.spawn("Canvas");
    SceneObject& button = canvas.spawnChild("Panel").spawnChild("Button");
    EXPECT_EQ(s.find("Canvas/Panel/Button"), &button);
    EXPECT_EQ(canvas.find("Panel/Button"), &button);
    EXPECT_EQ(s.findDeep("Button"), &button);
    // A path must name every level, and "Button" sits under "Panel". Only findDeep reaches it by
    // name alone.
    EXPECT_EQ(s.find("Canvas/Button"), nullptr);
    EXPECT_EQ(button.path(), "Canvas/Panel/Button");
    canvas.setActive(false);
    EXPECT_FALSE(button.activeInHierarchy());
    // Switching off the canvas leaves the button's own flag alone; only the state derived through
    // its parents changes.
    EXPECT_TRUE(button.activeSelf());
}

// Hue is a fraction of a full turn: thirds give red, green and blue, 1/6 lies between red and
// green and gives yellow, and 1 wraps round to red. With saturation 0 the hue has no effect and
// value alone gives the grey.
TEST(Math, ColourFromHsvHitsThePrimariesAndWraps) {
    const struct {
        float h, s, v;
        vec4 rgba;
    } cases[] = {{0.f, 1.f, 1.f, {1, 0, 0, 1}},
                 {1.f / 3.f, 1.f, 1.f, {0, 1, 0, 1}},
                 {2.f / 3.f, 1.f, 1.f, {0, 0, 1, 1}},
                 {1.f, 1.f, 1.f, {1, 0, 0, 1}},
                 {0.5f, 0.f, 0.5f, {0.5f, 0.5f, 0.5f, 1}},
                 {1.f / 6.f, 1.f, 1.f, {1, 1, 0, 1}}};
    for (const auto& c : cases) {
        const vec4 got = colorFromHsv(c.h, c.s, c.v);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], c.rgba[i], 1e-5f) << c.h << " component " << i;
    }
}
