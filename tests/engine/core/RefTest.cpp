/*
 * Checks that handles to scene objects and components read empty as soon as their target is
 * destroyed, although the memory is released later, when a frame ends. Most tests therefore
 * destroy, look at the handle, run a frame and look again. Delayed destruction, pooling of
 * template instances and mass removal of roots are checked against the same two-step rule.
 */
#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace zen;

namespace {
class Marker : public Behaviour {};
} // namespace

TEST(Ref, ReadsEmptyFromTheMomentOfDestroy) {
    Engine engine;
    SceneObject& pin = engine.activeScene().spawn("pin");
    SceneObject& child = pin.spawnChild("child");
    Ref<SceneObject> ref(pin);
    Ref<SceneObject> childRef(child);
    // One handle each for the root, its child and a component on the child: destroying the root
    // has to empty the whole subtree's handles, not just its own.
    Ref<Marker> marker(child.add<Marker>());
    pin.destroy();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(marker);
    EXPECT_EQ(engine.activeScene().rootCount(), 1u); // memory lives until the frame ends
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.activeScene().rootCount(), 0u);
}

TEST(Ref, AReusedSlotDoesNotAliasTheOldObject) {
    Engine engine;
    Ref<SceneObject> old(engine.activeScene().spawn("old"));
    old->destroy();
    engine.frame(1.0 / 60);
    // The frame above has freed the old object, so this spawn may take over its slot. The old
    // handle must still read empty rather than resolve to the newcomer.
    SceneObject& fresh = engine.activeScene().spawn("fresh");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<SceneObject>(fresh));
}

TEST(Ref, DestroyingOneComponentKeepsTheObject) {
    Engine engine;
    SceneObject& o = engine.activeScene().spawn("o");
    Ref<Marker> m(o.add<Marker>());
    m->destroy();
    EXPECT_FALSE(m);
    // Lookup skips a destroyed component at once, while componentCount is checked after the frame
    // that removes it.
    EXPECT_EQ(o.get<Marker>(), nullptr);
    engine.frame(1.0 / 60);
    EXPECT_EQ(o.componentCount(), 0u);
    EXPECT_TRUE(Ref<SceneObject>(o));
}

TEST(Ref, DelayedDestroyWaitsInScaledTime) {
    Engine engine;
    Ref<SceneObject> o(engine.activeScene().spawn("o"));
    o->destroy(0.5f);
    // 20 frames are about 0.33 s, short of the 0.5 s delay.
    for (int i = 0; i < 20; ++i)
        engine.frame(1.0 / 60);
    EXPECT_TRUE(o);
    Time::setTimeScale(0.f);
    // One second of frames at time scale 0 adds nothing to the delay, though it is twice as long
    // as the delay itself.
    for (int i = 0; i < 60; ++i)
        engine.frame(1.0 / 60);
    EXPECT_TRUE(o) << "a paused clock must not run the delay out";
    Time::setTimeScale(1.f);
    // 12 more frames bring the scaled total to 32, about 0.53 s, just past the delay.
    for (int i = 0; i < 12; ++i)
        engine.frame(1.0 / 60);
    EXPECT_FALSE(o);
}

TEST(Resources, TemplatesInstantiateAndPoolsReuse) {
    Engine engine;
    Resources::registerTemplate("Tests/Knife", [](SceneObject& root) { root.add<Marker>(); });
    SceneObject* a = Resources::instantiate("Tests/Knife", vec3(1, 2, 3), quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    // The instance is named after the last part of the template path.
    EXPECT_EQ(a->name(), "Knife");
    EXPECT_NE(a->get<Marker>(), nullptr);
    EXPECT_FLOAT_EQ(a->transform().position().y, 2.f);
    EXPECT_EQ(Resources::instantiate("Tests/Nothing"), nullptr);

    ObjectPool pool = ObjectPool::ofTemplate("Tests/Knife");
    SceneObject* k1 = pool.get();
    // Release hands the object back without destroying it, so the next get returns the same
    // address, active again.
    pool.release(*k1);
    SceneObject* k2 = pool.get();
    EXPECT_EQ(k1, k2);
    EXPECT_TRUE(k2->activeSelf());
    k2->destroy();
    EXPECT_EQ(pool.size(), 0u) << "a pooled object destroyed elsewhere leaves the pool";
    // Templates are registered through static calls, so they are cleared here rather than left for
    // later tests.
    Resources::clear();
}

// Mass destruction frees exactly the destroyed roots, in one go, and the survivors keep their order
// (update order and determinism follow it); an object destroyed from another's onDestroy goes too.
TEST(Ref, DestroyingManyRootsKeepsTheRestInOrder) {
    // Destroys another root from within its own onDestroy, which adds work while the frame's
    // destruction is already under way.
    struct TakesNeighbour : Behaviour {
        SceneObject* neighbour = nullptr;
        void onDestroy() override {
            if (neighbour)
                neighbour->destroy();
        }
    };
    Engine engine;
    std::vector<Ref<SceneObject>> refs;
    for (int i = 0; i < 300; ++i)
        refs.emplace_back(engine.activeScene().spawn(std::to_string(i)));
    // Root 1 is not a multiple of 3, so the loop below leaves it alone and just this link can
    // remove it.
    refs[0]->add<TakesNeighbour>().neighbour = refs[1].get();
    for (int i = 0; i < 300; i += 3)
        refs[i]->destroy();
    engine.frame(1.0 / 60);
    std::vector<std::string> left;
    for (size_t i = 0; i < engine.activeScene().rootCount(); ++i)
        left.push_back(engine.activeScene().root(i).name());
    std::vector<std::string> expected;
    // Starts at 2 because 0 goes directly and 1 goes through the link; the survivors run 2, 4, 5,
    // 7, 8 and so on.
    for (int i = 2; i < 300; ++i)
        if (i % 3 != 0)
            expected.push_back(std::to_string(i));
    EXPECT_EQ(left, expected);
    EXPECT_FALSE(refs[1]);
}
