#include "toys/squishy/Riggedbody.h"

#include "engine/core/SceneCatalogue.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "shell/PointerPick.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "tests/toys/squishy/SquishyRig.h"
#include "toys/squishy/CameraTouchRandomForce.h"

#include <gtest/gtest.h>

#include <cmath>

namespace toys::squishy::test {

using namespace zen;

class RiggedBody : public SquishyRig {
protected:
    void showMochi() {
        start("24.SoftBodies");
        click("Canvas/ToyTabs/Tab_Mochi");
        step(2);
    }
};

// Held, the mochi dents under the finger: the skin near the press moves five times as far as the
// skin away from it, the whole rig is not shoved, the vertex count never changes, and once let go
// the dent swings past its rest place and settles.
TEST_F(RiggedBody, PressDentsTheMochiWhereHeldAndItWobblesBack) {
    showMochi();
    const std::vector<vec3> rest = drawn("RiggedToy/Mochi");
    ASSERT_FALSE(rest.empty());
    const Riggedbody& rig = the<Riggedbody>("RiggedToy/Mochi");
    const int bones = static_cast<int>(rig._bones.size());
    EXPECT_EQ(rig.jointCount(), bones * (bones - 1)) << "every bone sprung to every other";
    step(frames(1.0));
    EXPECT_LT(largest(moved(rest, drawn("RiggedToy/Mochi"))), 0.01f) << "untouched, it stays at rest";

    SceneObject& mochi = *run().find("RiggedToy/Mochi");
    const vec2 finger = screenOf(mochi.transform().position()) + vec2(-60.f, 40.f);
    const auto hit = shell::pick(*Camera::main(), finger);
    ASSERT_TRUE(hit.has_value());
    const vec3 pressed_at = mochi.transform().inverseTransformPoint(hit->point);
    hold(finger, frames(0.6));
    const std::vector<vec3> pressed = drawn("RiggedToy/Mochi");
    ASSERT_EQ(pressed.size(), rest.size());
    const std::vector<float> d = moved(rest, pressed);
    float nearSum = 0.f, farSum = 0.f;
    int nearN = 0, farN = 0;
    size_t deepest = 0;
    for (size_t v = 0; v < d.size(); ++v) {
        const float r = glm::length(rest[v] - pressed_at);
        if (r < 1.5f) {
            nearSum += d[v];
            ++nearN;
        } else if (r > 4.5f) {
            farSum += d[v];
            ++farN;
        }
        if (d[v] > d[deepest])
            deepest = v;
    }
    ASSERT_GT(nearN, 0);
    ASSERT_GT(farN, 0);
    const float nearMove = nearSum / static_cast<float>(nearN), farMove = farSum / static_cast<float>(farN);
    EXPECT_GT(largest(d), 0.6f);
    EXPECT_GE(nearMove, 5.f * farMove) << "near " << nearMove << " far " << farMove;
    // Pushed in, not aside: the deepest vertex moved towards the body's inside.
    EXPECT_LT(glm::length(pressed[deepest]), glm::length(rest[deepest]));

    lift(1);
    const vec3 pushed = pressed[deepest] - rest[deepest];
    bool overshot = false;
    for (int f = 0; f < frames(1.5) && !overshot; ++f) {
        step();
        overshot = glm::dot(drawn("RiggedToy/Mochi")[deepest] - rest[deepest], pushed) < 0.f;
    }
    EXPECT_TRUE(overshot);
    step(frames(5.0));
    const std::vector<vec3> settled = drawn("RiggedToy/Mochi");
    EXPECT_EQ(settled.size(), rest.size());
    EXPECT_LT(largest(moved(rest, settled)), 0.02f);
}

} // namespace toys::squishy::test

namespace toys::squishy::test {

// A tap on a gum drop gives it one shove in a random direction, each component of the force within
// ±force and applied over one physics step; a finger kept down shoves no more, and a tap on a body
// with no free rigid body (the mochi) moves none of the drops.
TEST_F(RiggedBody, ATapShovesAGumDropAtRandom) {
    showMochi();
    step(frames(1.0)); // the drops settle on the table
    const float force = the<CameraTouchRandomForce>("RiggedToy").force;
    const Rigidbody& one = the<Rigidbody>("RiggedToy/GumDrop1");
    const float most = force * 0.02f / one.mass() + 0.05f; // one step of the force, plus the settle
    tap(run().find("RiggedToy/Mochi") ? onScreen("RiggedToy/Mochi") : vec2(0.f));
    EXPECT_LT(glm::length(one.velocity()), 0.05f) << "a tap on the mochi shoves no drop";

    hold(onScreen("RiggedToy/GumDrop1"), 3);
    const vec3 first = one.velocity();
    EXPECT_GT(glm::length(first), 0.05f);
    EXPECT_LE(std::fabs(first.x), most);
    EXPECT_LE(std::fabs(first.z), most);
    hold(onScreen("RiggedToy/GumDrop1"), frames(0.5));
    EXPECT_LT(glm::length(one.velocity()), glm::length(first)) << "held, the drop is not shoved again";
    lift(1);

    // More taps, each on a drop at rest: the shoves point every which way.
    std::vector<vec2> shoves = {glm::normalize(vec2(first.x, first.z))};
    for (const char* drop : {"RiggedToy/GumDrop3", "RiggedToy/GumDrop2", "RiggedToy/GumDrop1"}) {
        step(frames(1.5));
        hold(onScreen(drop), 3); // a frame to press, and at least one physics step after it
        const vec3 v = the<Rigidbody>(drop).velocity();
        lift(1);
        EXPECT_GT(glm::length(v), 0.01f) << drop; // a drop at rest reads about 1e-6
        EXPECT_LE(std::fabs(v.x), most) << drop;
        EXPECT_LE(std::fabs(v.z), most) << drop;
        shoves.push_back(glm::normalize(vec2(v.x, v.z)));
    }
    float leastAlike = 1.f;
    for (const vec2& p : shoves)
        for (const vec2& q : shoves)
            leastAlike = std::min(leastAlike, glm::dot(p, q));
    EXPECT_LT(leastAlike, 0.f) << "the shoves all point one way";
}

} // namespace toys::squishy::test
