/*
 * Checks the shell's small helpers: a guarded call, a change of height, a timer driven by engine
 * frames, and unlock flags kept in the preferences. The engine tests build their own Engine, while
 * the unlock test installs an in-memory store as the current one and has to remove it again.
 */
#include "engine/prefs/Prefs.h"
#include "shell/KelvoExtensionMethods.h"
#include "shell/PrefKeys.h"
#include "shell/Timer.h"

#include <gtest/gtest.h>

using namespace zen;
using shell::Utils::KelvoExtensionMethods;
using shell::Utils::Timer;

TEST(Utils, SafeInvokeSkipsAnEmptyActionAndChangePositionYKeepsXz) {
    int got = 0;
    KelvoExtensionMethods::SafeInvoke(std::function<void(int)>{}, 3);
    KelvoExtensionMethods::SafeInvoke(std::function<void(int)>{[&](int v) { got = v; }}, 3);
    EXPECT_EQ(got, 3);
    Engine engine;
    SceneObject& parent = engine.activeScene().spawn("parent");
    // The raised parent separates world height from local height: writing 5 as a local y would
    // read back as 15.
    parent.transform().setPosition({0, 10, 0});
    SceneObject& child = parent.spawnChild("child");
    child.transform().setPosition({1, 2, 3});
    KelvoExtensionMethods::ChangePositionY(child.transform(), 5.f);
    const vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1.f, 1e-5f);
    EXPECT_NEAR(p.y, 5.f, 1e-5f);
    EXPECT_NEAR(p.z, 3.f, 1e-5f);
}

TEST(Utils, TimerWaitsScaledTimeAndSurvivesASceneChange) {
    Engine engine;
    Timer& timer = Timer::Instance();
    EXPECT_EQ(&Timer::Instance(), &timer);
    int calls = 0;
    timer.TimerWait(0.5f, [&] { ++calls; });
    timer.TimerWait(0.1f, {}); // an empty callback is skipped
    engine.loadSceneNow("Next", 2, [](Scene&) {});
    // 29 frames are 0.483 s, just short of the 0.5 s wait. Two more reach 0.517 s, which leaves
    // room for rounding at the thirtieth.
    for (int i = 0; i < 29; ++i)
        engine.frame(1.0 / 60);
    EXPECT_EQ(calls, 0);
    engine.frame(1.0 / 60);
    engine.frame(1.0 / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(&Timer::Instance(), &timer);
}

TEST(Utils, OnlyTheIntOneUnlocks) {
    auto prefs = Prefs::inMemory();
    Prefs::setCurrent(prefs.get());
    EXPECT_EQ(shell::unlockKey("spinner", 3, "Unlock"), "spinner3Unlock");
    const std::string key = shell::unlockKey("baloon", 2, "unlock");
    EXPECT_FALSE(shell::isUnlocked(key)); // absent
    // Being non-zero is not enough: 2 and -1 stay locked as well.
    for (int v : {0, 2, -1}) {
        prefs->setInt(key, v);
        EXPECT_FALSE(shell::isUnlocked(key)) << v;
    }
    prefs->setFloat(key, 1.f);
    EXPECT_FALSE(shell::isUnlocked(key)); // a float 1 is not the int 1
    prefs->setInt(key, 1);
    EXPECT_TRUE(shell::isUnlocked(key));
    EXPECT_FALSE(shell::isUnlocked("baloon2Unlock")); // the suffix's case matters
    // The current store is a plain pointer to prefs, so it is cleared before the local owner goes
    // away.
    Prefs::setCurrent(nullptr);
}
