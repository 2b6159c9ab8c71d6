// Dragging with fingers: a transform stays under the finger in the same frame, each drag keeps the
// finger that began it, and a dragged body settles on the finger quickly without overshooting.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/interact/DragRigidbody.h"
#include "engine/interact/DragTransform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/engine/interact/TouchSceneFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace zen {
namespace {

// A camera above and beside the table, so depth and perspective both matter.
void spawnCamera(Scene& s) {
    SceneObject& cam = s.spawn("Main Camera");
    cam.setTag("MainCamera");
    cam.add<Camera>().setPerspective(45.f);
    cam.transform().setPosition({-3.f, 5.f, -9.f});
    cam.transform().lookAt({0.f, 0.f, 0.f});
}

// The 30-degree turn makes the box's own axes differ from the world's, so a grab point kept
// without regard to rotation would not pass for a local one.
SceneObject& spawnBox(Scene& s, const char* name, vec3 at) {
    SceneObject& box = s.spawn(name);
    box.transform().setPosition(at);
    box.transform().setEulerAngles({0.f, 30.f, 0.f});
    box.add<BoxCollider>().setSize({1.f, 1.f, 1.f});
    return box;
}

// The tests share one pattern: find the grabbed point in local coordinates while the object is
// still in its starting pose, play the finger script, then project that same local point again and
// measure how far it lies from the finger in pixels.
class DragTest : public test::TouchSceneFixture {
protected:
    // Where the test itself finds the point of `o` under the screen point (a ray, or the plane
    // through the origin), in the object's own coordinates.
    vec3 touchedPoint(SceneObject& o, vec2 screen, DragDepth mode) {
        const Camera& cam = *Camera::main();
        vec3 world{0.f};
        if (mode == DragDepth::Picked) {
            const Ray ray = cam.screenPointToRay(screen);
            RaycastHit hit;
            // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros return without a value
            // and cannot be used in a function that returns one.
            EXPECT_TRUE(PhysicsWorld::find()->raycast(ray.origin, ray.direction, hit));
            world = hit.point;
        } else {
            // The z of a screen point is its depth, so borrowing the origin's depth puts the
            // finger on the plane through the origin that faces the camera.
            world = cam.screenToWorldPoint(vec3(screen, cam.worldToScreenPoint(o.transform().position()).z));
        }
        return o.transform().inverseTransformPoint(world);
    }
    // Uses the object's pose at the time of the call, so step the scene first and measure
    // afterwards.
    float pixelsFrom(SceneObject& o, vec3 local, vec2 finger) {
        return glm::length(screenOf(o.transform().transformPoint(local)) - finger);
    }
};

TEST_F(DragTest, TheTouchedPointStaysUnderTheFingerInTheSameFrame) {
    for (DragDepth mode : {DragDepth::Picked, DragDepth::ObjectPlane}) {
        // `mode` is captured by value because the scene catalogue keeps the builder after this
        // loop variable is gone.
        start([mode](Scene& s) {
            spawnCamera(s);
            spawnBox(s, "Box", {0.5f, 0.f, 1.f}).add<DragTransform>().depth = mode;
        });
        SceneObject& box = object("Box");
        // Pressing 15 pixels off the projected origin (12 across, 9 down) tells a kept grab point
        // from an origin that snaps to the finger: snapping would leave an error of about 15
        // pixels, against the 1 allowed.
        const vec2 press = screenOf(box.transform().position()) + vec2(12.f, -9.f);
        const vec3 local = touchedPoint(box, press, mode);
        // The moves mix sizes: one covers about 780 pixels in a single frame, the next about 5,
        // and the last goes to a fixed screen position.
        const vec2 path[] = {press + vec2(40.f, 0.f),
                             press + vec2(160.f, 220.f),
                             press + vec2(-300.f, -410.f),
                             press + vec2(-301.f, -405.f),
                             {30.f, 1250.f}};
        // The press is frame 0 and move i is frame i + 1, so the single step below plays the press
        // and each step in the loop plays exactly one move. The loop bound must match the length
        // of `path`.
        std::vector<std::string> lines{at(0, "press", press)};
        for (int i = 0; i < 5; ++i)
            lines.push_back(at(i + 1, "move", path[i]));
        play(lines);
        step();
        ASSERT_TRUE(box.get<DragTransform>()->fingerHeld());
        for (const vec2& finger : path) {
            step(); // the frame that moves the finger
            EXPECT_LE(pixelsFrom(box, local, finger), 1.f)
                << (mode == DragDepth::Picked ? "picked depth" : "object plane") << " at " << finger.x << ", "
                << finger.y;
        }
    }
}

TEST_F(DragTest, OnAWorldPlaneTheObjectSlidesAtItsDepthWithTheGrabbedPointUnderTheFinger) {
    start([](Scene& s) {
        spawnCamera(s); // above and to the side: the image plane is tilted against the board
        DragTransform& d = spawnBox(s, "Box", {0.5f, 0.f, 1.f}).add<DragTransform>();
        d.depth = DragDepth::WorldPlane;
        d.planeNormal = {0.f, 0.f, 1.f};
    });
    SceneObject& box = object("Box");
    const vec2 press = screenOf(box.transform().position()) + vec2(12.f, -9.f);
    // The grabbed point: where the finger's ray meets the board plane through the box's origin.
    const Ray ray = Camera::main()->screenPointToRay(press);
    // Solves origin.z + t * direction.z = 1 for the board at z = 1. The camera looks toward larger
    // z, so the divisor is not zero.
    const float t = (1.f - ray.origin.z) / ray.direction.z;
    // This point lies inside the box, on the plane through its centre. touchedPoint() would give
    // the box's surface or a plane facing the camera instead, and neither is what this mode holds
    // under the finger.
    const vec3 local = box.transform().inverseTransformPoint(ray.getPoint(t));
    const vec2 path[] = {press + vec2(40.f, 0.f), press + vec2(160.f, 220.f), press + vec2(-300.f, -310.f)};
    std::vector<std::string> lines{at(0, "press", press)};
    for (int i = 0; i < 3; ++i)
        lines.push_back(at(i + 1, "move", path[i]));
    play(lines);
    step();
    ASSERT_TRUE(box.get<DragTransform>()->fingerHeld());
    for (const vec2& finger : path) {
        step();
        EXPECT_NEAR(box.transform().position().z, 1.f, 1e-4f) << "it keeps to the board";
        EXPECT_LE(pixelsFrom(box, local, finger), 1.f) << finger.x << ", " << finger.y;
    }
}

TEST_F(DragTest, EachDragKeepsTheFingerThatBeganIt) {
    start([](Scene& s) {
        spawnCamera(s);
        spawnBox(s, "Left", {-1.5f, 0.f, 0.f}).add<DragTransform>();
        spawnBox(s, "Right", {1.5f, 0.f, 0.f}).add<DragTransform>();
    });
    SceneObject& left = object("Left");
    SceneObject& right = object("Right");
    const vec2 a = screenOf(left.transform().position());
    const vec2 b = screenOf(right.transform().position());
    const vec3 local = touchedPoint(left, a, DragDepth::Picked);
    // Taken now, while the right box is still in its starting pose; its own finger does not arrive
    // until frame 6.
    const vec3 rightLocal = touchedPoint(right, b, DragDepth::Picked);
    // Finger 0 takes the left box, and finger 1 lands on it at frame 2 and then moves away. Finger
    // 0 lifts at frame 4 while finger 1 goes on moving at frame 5, and finger 2 takes the right
    // box at frame 6.
    play({touch(0, 0, "began", a), touch(1, 0, "moved", a + vec2(0.f, 80.f)),
          touch(2, 1, "began", a + vec2(0.f, 80.f)), // a second finger on the held box
          touch(3, 1, "moved", {600.f, 1100.f}), touch(3, 0, "moved", a + vec2(-40.f, 120.f)),
          touch(4, 0, "ended", a + vec2(-40.f, 120.f)), touch(5, 1, "moved", {650.f, 1150.f}),
          touch(6, 2, "began", b), touch(7, 2, "moved", b + vec2(10.f, -200.f))});
    // Plays frames 0 to 3, up to the point where both fingers have moved apart.
    step(4);
    EXPECT_EQ(left.get<DragTransform>()->fingerId(), 0) << "the second finger did not take it";
    EXPECT_LE(pixelsFrom(left, local, a + vec2(-40.f, 120.f)), 1.f) << "it follows the first finger only";
    // Plays frames 4 and 5: the lift, then a move by the finger that is still down.
    step(2);
    EXPECT_FALSE(left.get<DragTransform>()->fingerHeld()) << "lifting its finger lets it go";
    EXPECT_LE(pixelsFrom(left, local, a + vec2(-40.f, 120.f)), 1.f) << "and the other finger never takes it";
    step(2);
    EXPECT_EQ(right.get<DragTransform>()->fingerId(), 2);
    EXPECT_LE(pixelsFrom(right, rightLocal, b + vec2(10.f, -200.f)), 1.f)
        << "a third finger drags the other box";
}

TEST_F(DragTest, ADraggedBodyHangsOnTheFingerAndSettlesWithoutOvershoot) {
    start([](Scene& s) {
        spawnCamera(s);
        SceneObject& ball = s.spawn("Ball");
        ball.transform().setPosition({0.f, 1.f, 0.f});
        ball.add<SphereCollider>().setRadius(0.5f);
        Rigidbody& body = ball.add<Rigidbody>();
        // With rotation frozen, the grabbed local point keeps its offset from the ball's centre,
        // so the pixel error measures travel and not spin.
        body.setConstraints(FreezeRotation);
        body.setDrag(0.5f);
        ball.add<DragRigidbody>();
    });
    SceneObject& ball = object("Ball");
    const vec2 press = screenOf(ball.transform().position());
    const vec3 local = touchedPoint(ball, press, DragDepth::Picked);
    const vec2 jump(150.f, 0.f);
    play({at(0, "press", press), at(45, "move", press + jump)});
    // Plays frames 0 to 44, which leaves the jump at frame 45 for the first step of the loop
    // below.
    step(45);
    EXPECT_LE(pixelsFrom(ball, local, press), 1.f) << "held still, gravity does not pull it off the finger";

    const float fps = 60.f;
    // `settledAt` is the start of the last unbroken stretch within 2 % of the jump, here 3 pixels.
    // Leaving that band resets it to -1, so passing through the target does not count as settling,
    // and -1 at the end means it never stayed there.
    float settledAt = -1.f, furthest = 0.f;
    for (int frame = 0; frame < 60; ++frame) {
        step(); // the first is the frame the finger jumps in
        const vec2 at = screenOf(ball.transform().transformPoint(local));
        const float error = glm::length(at - (press + jump)) / glm::length(jump);
        // The travel along the jump as a fraction of it: 0 at the press, 1 at the finger. The 1.05
        // limit below therefore allows 157.5 pixels of the 150 asked for.
        furthest = std::max(furthest, glm::dot(at - press, jump) / glm::dot(jump, jump));
        if (error > 0.02f)
            settledAt = -1.f;
        else if (settledAt < 0.f)
            settledAt = float(frame + 1) / fps;
    }
    EXPECT_GT(settledAt, 0.f) << "it reached the finger";
    EXPECT_LE(settledAt, 0.25f) << "within 2 % of the jump";
    EXPECT_LE(furthest, 1.05f) << "overshoot";
}

TEST(DragSpring, IsCriticallyDampedInSimulation) {
    // The spring alone, integrated the way the physics step does (velocity, then position).
    const struct { float rate, settleAtMost; } cases[] = {{36.f, 0.25f}, {24.f, 0.4f}, {5.f, 1.6f}};
    // Slower rates get more time: rate times limit is 9, 9.6 and 8. The 200 steps of 0.02 s cover
    // 4 seconds, well past the longest limit.
    for (const auto& c : cases) {
        vec3 x(0.f), v(0.f);
        const vec3 target(1.f, 0.f, 0.f);
        float settled = -1.f, furthest = 0.f;
        for (int i = 1; i <= 200; ++i) {
            v = DragRigidbody::springVelocity(x, v, target, c.rate, 0.02f);
            // The position must use the velocity just computed; moving first would integrate the
            // spring differently from the scheme under test.
            x += v * 0.02f;
            // The target is 1 unit away along x, so x.x is itself the fraction of the way
            // travelled.
            furthest = std::max(furthest, x.x);
            if (std::abs(x.x - 1.f) > 0.02f)
                settled = -1.f;
            else if (settled < 0.f)
                settled = 0.02f * float(i);
        }
        EXPECT_GT(settled, 0.f) << c.rate;
        EXPECT_LE(settled, c.settleAtMost) << c.rate;
        EXPECT_LE(furthest, 1.f + 1e-4f) << c.rate << ": no overshoot";
    }
}

} // namespace
} // namespace zen
