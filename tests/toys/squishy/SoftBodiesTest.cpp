#include "engine/core/Resources.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "tests/toys/squishy/SquishyRig.h"
#include "toys/squishy/CameraTouch.h"
#include "toys/squishy/Fluidbody.h"
#include "toys/squishy/Jellybody.h"
#include "toys/squishy/PressSquish.h"
#include "toys/squishy/Softbody.h"

#include <gtest/gtest.h>

#include <map>

namespace toys::squishy::test {

using namespace zen;

namespace {

// Near: within `radius` (local units) of the vertex that moved most; far: beyond three times that.
struct DentShape {
    float near = 0.f, far = 0.f;
};
DentShape dentShape(const std::vector<vec3>& rest, const std::vector<float>& d, float radius) {
    size_t deepest = 0;
    for (size_t v = 0; v < d.size(); ++v)
        if (d[v] > d[deepest])
            deepest = v;
    DentShape s;
    float nearSum = 0.f, farSum = 0.f;
    int nearN = 0, farN = 0;
    for (size_t v = 0; v < d.size(); ++v) {
        const float r = glm::length(rest[v] - rest[deepest]);
        if (r < radius) {
            nearSum += d[v];
            ++nearN;
        } else if (r > 3.f * radius) {
            farSum += d[v];
            ++farN;
        }
    }
    s.near = nearN ? nearSum / static_cast<float>(nearN) : 0.f;
    s.far = farN ? farSum / static_cast<float>(farN) : 0.f;
    return s;
}

} // namespace

class SoftBodies : public SquishyRig {};

// Holding a finger on the ball dents it under the finger, never changes its vertex count, and once
// let go the skin overshoots its rest place and settles back.
TEST_F(SoftBodies, PressDentsTheBallWhereHeldAndItWobblesBack) {
    start("24.SoftBodies");
    const std::vector<vec3> rest = drawn("Soft/SoftBall");
    ASSERT_FALSE(rest.empty());
    const vec2 finger = screenOf(run().find("Soft/SoftBall")->transform().position()) + vec2(-80.f, 20.f);
    hold(finger, frames(0.5));
    const std::vector<vec3> pressed = drawn("Soft/SoftBall");
    EXPECT_EQ(pressed.size(), rest.size());
    const std::vector<float> d = moved(rest, pressed);
    const DentShape dent = dentShape(rest, d, 0.8f);
    EXPECT_GT(largest(d), 0.3f);
    EXPECT_GE(dent.near, 5.f * dent.far) << "near " << dent.near << " far " << dent.far;
    // The dent sits where the finger is: its deepest point faces the camera's ray.
    SceneObject& ball = *run().find("Soft/SoftBall");
    size_t deepest = 0;
    for (size_t v = 0; v < d.size(); ++v)
        if (d[v] > d[deepest])
            deepest = v;
    const vec2 dentOnScreen = screenOf(ball.transform().transformPoint(rest[deepest]));
    EXPECT_LT(glm::length(dentOnScreen - finger), 90.f);

    lift(1);
    // After release the deepest vertex swings past its rest place (a wobble) ...
    const vec3 pushed = pressed[deepest] - rest[deepest];
    bool overshot = false;
    for (int f = 0; f < frames(1.5) && !overshot; ++f) {
        step();
        overshot = glm::dot(drawn("Soft/SoftBall")[deepest] - rest[deepest], pushed) < 0.f;
    }
    EXPECT_TRUE(overshot);
    // ... and settles.
    step(frames(5.0));
    const std::vector<vec3> settled = drawn("Soft/SoftBall");
    EXPECT_EQ(settled.size(), rest.size());
    EXPECT_LT(largest(moved(rest, settled)), 0.01f);
}

TEST_F(SoftBodies, EachNewPressSpawnsItsSquishAndHidesTheHint) {
    start("24.SoftBodies");
    ASSERT_TRUE(run().find("Canvas/Tutorial")->activeInHierarchy());
    const vec2 ball = onScreen("Soft/SoftBall");
    tap(ball);
    tap(ball + vec2(30.f, 0.f));
    step(2);
    EXPECT_FALSE(run().find("Canvas/Tutorial")->activeInHierarchy());
    EXPECT_EQ(plays("soft_pop"), 2);
    step(frames(1.0));
    // The press objects remove themselves once their squish is over.
    int left = 0;
    Scene& scene = run().engine().activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        left += scene.root(i).get<PressSquish>() != nullptr;
    EXPECT_EQ(left, 0);
}

// The second item stays behind its ad lock until the stored key opens it; chosen, it replaces the
// ball, and the swatches dress whichever item shows.
TEST_F(SoftBodies, TheCubeOpensWithItsKeyAndTheSwatchesDressIt) {
    start("24.SoftBodies");
    EXPECT_FALSE(the<Button>("Canvas/SoftUI/Items/CubeButton").interactable);
    click("Canvas/SoftUI/Items/CubeButton");
    EXPECT_TRUE(run().find("Soft/SoftBall")->activeInHierarchy());

    start("24.SoftBodies", {"soft1unlock=i:1"});
    EXPECT_TRUE(the<Button>("Canvas/SoftUI/Items/CubeButton").interactable);
    click("Canvas/SoftUI/Items/CubeButton");
    EXPECT_FALSE(run().find("Soft/SoftBall")->activeInHierarchy());
    EXPECT_TRUE(run().find("Soft/SoftCube")->activeInHierarchy());
    EXPECT_EQ(the<CameraTouch>("CameraTouch").globe, 1);
    EXPECT_FALSE(the<Button>("Canvas/SoftUI/Items/CubeButton").interactable);
    EXPECT_TRUE(the<Button>("Canvas/SoftUI/Items/BallButton").interactable);
    click("Canvas/SoftUI/Items/Colour2");
    EXPECT_EQ(the<MeshRenderer>("Soft/SoftCube").material->color,
              kit::silicone(zen::ui::palette::kMint)->color);
    // The cube dents as the ball did.
    const std::vector<vec3> rest = drawn("Soft/SoftCube");
    hold(onScreen("Soft/SoftCube"), frames(0.4));
    EXPECT_GT(largest(moved(rest, drawn("Soft/SoftCube"))), 0.2f);
}

// The jelly follows its particles: vertices that share a place (the sphere's uv seam and poles)
// move as one however it is pressed, so the seam never opens; it dents where pressed and settles.
TEST_F(SoftBodies, TheJellyDentsWithItsSeamClosedAndSettles) {
    start("24.SoftBodies");
    click("Canvas/ToyTabs/Tab_Jelly");
    step(2);
    const std::vector<vec3> rest = drawn("JellyToy/Jelly");
    ASSERT_FALSE(rest.empty());
    const Jellybody& jelly = the<Jellybody>("JellyToy/Jelly");
    EXPECT_LT(jelly._distinctVCount, static_cast<int>(rest.size())) << "the sphere has a seam to keep closed";

    // Pressed on the seam's side (the sphere's seam runs at +x in mesh space) and on the front.
    SceneObject& body = *run().find("JellyToy/Jelly");
    hold(screenOf(body.transform().position()) + vec2(-60.f, 0.f), frames(0.6));
    const std::vector<vec3> pressed = drawn("JellyToy/Jelly");
    ASSERT_EQ(pressed.size(), rest.size());
    std::map<std::tuple<float, float, float>, vec3> placeOf;
    for (size_t v = 0; v < rest.size(); ++v) {
        const auto key = std::make_tuple(rest[v].x, rest[v].y, rest[v].z);
        if (auto it = placeOf.find(key); it != placeOf.end())
            EXPECT_EQ(it->second, pressed[v]) << "vertex " << v << " left its seam partner";
        else
            placeOf.emplace(key, pressed[v]);
    }
    const std::vector<float> d = moved(rest, pressed);
    const DentShape dent = dentShape(rest, d, 0.7f);
    EXPECT_GT(largest(d), 0.2f);
    EXPECT_GE(dent.near, 5.f * dent.far) << "near " << dent.near << " far " << dent.far;

    lift(frames(8.0));
    EXPECT_EQ(drawn("JellyToy/Jelly").size(), rest.size());
    EXPECT_LT(largest(moved(rest, drawn("JellyToy/Jelly"))), 0.05f);
}

// The droplets crowd round the core; a finger parts them where it presses (the droplets by it move
// five times as far as those across the blob) and they flow back once it lifts.
TEST_F(SoftBodies, TheFluidPartsUnderTheFingerAndFlowsBack) {
    start("24.SoftBodies");
    click("Canvas/ToyTabs/Tab_Fluid");
    step(frames(3.0)); // the droplets gather into their blob
    const Fluidbody& fluid = the<Fluidbody>("FluidToy/Fluid");
    ASSERT_EQ(static_cast<int>(fluid._droplets.size()), fluid._dropletCount);
    std::vector<vec3> rest;
    for (const Ref<SceneObject>& d : fluid._droplets)
        rest.push_back(d->transform().position());
    const vec3 centre = run().find("FluidToy/Fluid")->transform().position();
    const vec2 finger = screenOf(centre) + vec2(-70.f, 0.f);
    // The droplet the player sees nearest the finger, and those on the far side of the blob.
    size_t nearest = 0;
    for (size_t i = 0; i < rest.size(); ++i)
        if (glm::length(screenOf(rest[i]) - finger) < glm::length(screenOf(rest[nearest]) - finger))
            nearest = i;
    hold(finger, frames(0.6));
    float nearMove = 0.f, farMove = 0.f;
    int farN = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        const float m = glm::length(fluid._droplets[i]->transform().position() - rest[i]);
        if (glm::length(rest[i] - rest[nearest]) < 0.45f)
            nearMove = std::max(nearMove, m);
        else if (glm::length(rest[i] - rest[nearest]) > 1.2f) {
            farMove += m;
            ++farN;
        }
    }
    ASSERT_GT(farN, 0);
    farMove /= static_cast<float>(farN);
    EXPECT_GT(nearMove, 0.1f);
    EXPECT_GE(nearMove, 5.f * farMove) << "near " << nearMove << " far " << farMove;
    lift(frames(4.0));
    float spread = 0.f;
    for (const Ref<SceneObject>& d : fluid._droplets)
        spread = std::max(spread, glm::length(d->transform().position() - centre));
    EXPECT_LT(spread, 1.2f) << "the droplets gather again";
}

// A ball dropped on a soft body dents it where it strikes, harder for a faster strike.
class SoftStrike : public SquishyRig {
protected:
    static inline float dropHeight = 1.f;
    void registerScenes() override {
        SquishyRig::registerScenes();
        SceneCatalogue::registerScene(91, "SoftStrike", [](Scene& scene) {
            kit::addStage(scene, {});
            SceneObject& pad = kit::spawnMesh(scene, "Pad", primitives::sphere(1.f, 32, 20),
                                              kit::soft(zen::ui::palette::kPink));
            pad.add<SphereCollider>().setRadius(1.f);
            pad.add<Softbody>().onCollisionForce = 1.f;
            SceneObject& ball = kit::spawnMesh(scene, "Ball", primitives::sphere(0.2f, 12, 8),
                                               kit::soft(zen::ui::palette::kSky),
                                               {.position = {0.f, 1.2f + dropHeight, 0.f}});
            ball.add<SphereCollider>().setRadius(0.2f);
            ball.add<Rigidbody>();
        });
    }
    float dentAfterDrop(float height) {
        dropHeight = height;
        start("SoftStrike");
        const std::vector<vec3> rest = drawn("Pad");
        float most = 0.f;
        for (int f = 0; f < frames(1.5); ++f) {
            step();
            most = std::max(most, largest(moved(rest, drawn("Pad"))));
        }
        EXPECT_EQ(drawn("Pad").size(), rest.size());
        return most;
    }
};

TEST_F(SoftStrike, AFallingBallDentsThePadAndHarderFromHigher) {
    const float low = dentAfterDrop(0.3f), high = dentAfterDrop(2.5f);
    EXPECT_GT(low, 0.005f);
    EXPECT_GT(high, 1.5f * low) << "low " << low << " high " << high;
}

// A bare jelly of a chosen sphere, joined pair by pair when it may be.
class JellyPairs : public SquishyRig {
protected:
    static inline int longitude = 6, latitude = 4;
    void registerScenes() override {
        SquishyRig::registerScenes();
        SceneCatalogue::registerScene(90, "JellyPairs", [](Scene& scene) {
            kit::addStage(scene, {});
            SceneObject& o = kit::spawnMesh(scene, "Jelly", primitives::sphere(1.f, longitude, latitude),
                                            kit::soft(zen::ui::palette::kMint));
            o.add<Rigidbody>().setIsKinematic(true);
            Jellybody& j = o.add<Jellybody>();
            j._jellyVertex = "SoftBodies/JellyVertex";
            j._springsOnTriangles = false;
        });
    }
};

// Joining every pair of a large mesh's particles would cost a joint per ordered pair; such a body
// is joined along its triangle edges instead, and a small one keeps every pair.
TEST_F(JellyPairs, EveryPairOnlyWhenSmall) {
    const struct {
        int longitude, latitude;
        bool allPairs;
    } cases[] = {{6, 4, true}, {24, 16, false}};
    for (const auto& c : cases) {
        longitude = c.longitude;
        latitude = c.latitude;
        start("JellyPairs");
        const Jellybody& j = the<Jellybody>("Jelly");
        const int n = j._distinctVCount;
        ASSERT_GT(n, 1);
        if (c.allPairs)
            EXPECT_EQ(static_cast<int>(j._springs.size()), n * (n - 1));
        else
            EXPECT_LT(static_cast<int>(j._springs.size()), 8 * n) << n << " particles";
        EXPECT_EQ(c.allPairs, n <= Jellybody::kMaxAllPairsParticles) << n;
        const std::vector<vec3> before = drawn("Jelly");
        step(frames(1.0));
        EXPECT_LT(largest(moved(before, drawn("Jelly"))), 0.05f) << "an untouched jelly stays at rest";
    }
}

} // namespace toys::squishy::test
