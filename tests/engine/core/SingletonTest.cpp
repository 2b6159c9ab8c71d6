/*
 * Checks three singleton flavours: whether asking for the instance creates one, and what happens
 * when a second one appears. Plain and Pool make an object when none is found, and a newer Plain
 * takes over without destroying the old. Keeper never creates, and destroys the newcomer instead.
 * The instance references are static, so each test resets them before it starts its engine.
 */
#include "engine/core/Singleton.h"

#include <gtest/gtest.h>

using namespace zen;

namespace {
constexpr double kDt = 1.0 / 60.0;

struct Plain : zen::Singleton<Plain> {};
struct Keeper : zen::ovrel::Singleton<Keeper> {};
struct Pool : zen::Helpers::GenericSingleton<Pool> {};

void reset() {
    Plain::_instance = {};
    Keeper::_instance = {};
    Pool::instance = {};
}
} // namespace

TEST(Singleton, InstanceFindsAnExistingOneOrMakesOne) {
    {
        reset();
        Engine engine;
        Plain& made = Plain::Instance();
        EXPECT_EQ(made.object().name(), "Plain");
        EXPECT_EQ(&Plain::Instance(), &made);
    }

    // The first engine went out of scope with the block above, so the second starts with no
    // singleton objects.
    reset();
    Engine other;
    Plain& placed = other.activeScene().spawn("Placed").add<Plain>();
    // Forgetting the reference forces Instance to search the scene, where the placed object must
    // be found.
    Plain::_instance = {};
    EXPECT_EQ(&Plain::Instance(), &placed); // found, not made

    Pool& pool = Pool::Instance();
    EXPECT_EQ(pool.object().name(), "Pool");
    EXPECT_EQ(&Pool::Instance(), &pool);
}

TEST(Singleton, ANewcomerReplacesThePlainInstanceButTheOldOneLives) {
    reset();
    Engine engine;
    Plain& first = engine.activeScene().spawn("A").add<Plain>();
    Ref<Plain> firstRef(first);
    Plain& second = engine.activeScene().spawn("B").add<Plain>();
    engine.frame(kDt);
    EXPECT_EQ(&Plain::Instance(), &second);
    EXPECT_TRUE(firstRef);
}

TEST(Singleton, TheKeeperDestroysASecondInstanceAndSurvivesSceneChanges) {
    reset();
    Engine engine;
    EXPECT_EQ(Keeper::Instance(), nullptr); // never creates
    engine.loadSceneNow("One", 2, [](Scene& s) {
        Keeper& k = s.spawn("Music").add<Keeper>();
        // Set inside the builder, so it is in place before the object's create hook runs at the
        // end of the build.
        k.dontDestroyOnLoad = true;
    });
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    engine.loadSceneNow("One", 2, [](Scene& s) {
        Keeper& k = s.spawn("Music").add<Keeper>();
        k.dontDestroyOnLoad = true;
    });
    // Destruction waits for the end of a frame, so the second Keeper is not gone until this has
    // run.
    engine.frame(kDt);
    EXPECT_EQ(Keeper::Instance(), first);
    int alive = 0;
    // The survivor may live in either scene, so both are counted.
    for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
        alive += static_cast<int>(s->findComponents<Keeper>().size());
    EXPECT_EQ(alive, 1);
}
