/*
 * Checks that process-wide values, such as the time scale, go back to their defaults when a scene
 * loads and that a builder's own changes take effect together with its scene. Catalogue scenes
 * change the values in their builders; the tests load them, run a frame to carry the load out, and
 * read the values back. Further tests use the settings registry on its own, without an engine, and
 * check the bounded history of frame costs.
 */
#include "engine/core/ProcessSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace zen;

namespace {
constexpr double kDt = 1.0 / 60.0;

// A process-wide value the way a system owns one.
struct Dial {
    static inline int value = 0;
};

class ProcessSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The catalogue and the dial are static, so they are cleared here to keep one test's
        // scenes and values out of the next.
        SceneCatalogue::clear();
        Dial::value = 0;
        // Each scene turns every dial its own way in its builder.
        SceneCatalogue::registerScene(2, "Slow", [](Scene&) {
            Time::setTimeScale(0.f);
            Time::setFixedDeltaTime(0.005f);
            Dial::value = 7;
        });
        SceneCatalogue::registerScene(3, "Plain", [](Scene&) {});
        SceneCatalogue::registerScene(4, "Fast", [](Scene&) {
            Time::setTimeScale(2.f);
            Dial::value = 9;
        });
    }
    void TearDown() override { SceneCatalogue::clear(); }
    // Registers a getter, a setter and the default 0. The registry belongs to the engine, so each
    // test's engine needs this before it loads a scene.
    static void addDial(Engine& e) {
        e.processSettings().add<int>(
            "dial", [] { return Dial::value; }, [](int v) { Dial::value = v; }, 0);
    }
};
} // namespace

TEST_F(ProcessSettingsTest, EverySceneStartsOnTheDefaultsWhateverTheLastOneLeft) {
    Engine engine(EngineConfig{.fixedDeltaTime = 0.02f});
    addDial(engine);
    ASSERT_TRUE(engine.loadScene("Slow"));
    engine.frame(kDt);
    // These confirm that "Slow" really left changed values behind; without that, the checks after
    // "Plain" would prove nothing.
    ASSERT_EQ(Time::timeScale(), 0.f);
    ASSERT_EQ(Dial::value, 7);

    ASSERT_TRUE(engine.loadScene("Plain"));
    engine.frame(kDt);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Dial::value, 0);

    // A reload of the same scene starts it afresh as well.
    Time::setTimeScale(0.25f);
    // Changed while the scene runs rather than in its builder, and the reload must undo that too.
    Dial::value = 3;
    engine.reloadScene();
    engine.frame(kDt);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Dial::value, 0);
}

TEST_F(ProcessSettingsTest, ABackgroundLoadKeepsTheRunningSceneAndItsOwnBuilderValues) {
    Engine engine;
    addDial(engine);
    ASSERT_TRUE(engine.loadScene("Slow"));
    engine.frame(kDt);

    auto op = engine.loadSceneAsync("Fast");
    ASSERT_TRUE(op);
    // Cleared before the next frame, which could otherwise bring the scene in as soon as it is
    // built.
    op->allowSceneActivation = false;
    engine.frame(kDt); // "Fast" is built now and held
    EXPECT_EQ(engine.activeScene().name(), "Slow");
    EXPECT_EQ(Time::timeScale(), 0.f) << "the running scene keeps its settings while the next one waits";
    EXPECT_EQ(Dial::value, 7);

    op->allowSceneActivation = true;
    engine.frame(kDt);
    ASSERT_EQ(engine.activeScene().name(), "Fast");
    EXPECT_EQ(Time::timeScale(), 2.f) << "what the builder set arrives with its scene";
    EXPECT_EQ(Dial::value, 9);
    // "Slow" had set 0.005 and "Fast" leaves the step alone, so 0.02 shows that the old scene's
    // value was not carried over.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f) << "what it did not set is the default";
}

TEST(ProcessSettings, NamesInOrderAndARemovedOneStaysAsItIs) {
    ProcessSettings settings;
    // The starting values 5 and 6 differ from the defaults 1 and 2, so each step below shows which
    // set is in force.
    int a = 5, b = 6;
    settings.add<int>(
        "a", [&] { return a; }, [&](int v) { a = v; }, 1);
    const auto idB = settings.add<int>(
        "b", [&] { return b; }, [&](int v) { b = v; }, 2);
    EXPECT_EQ(settings.names(), (std::vector<std::string>{"a", "b"}));

    const ProcessSettings::Snapshot saved = settings.capture();
    settings.restoreDefaults();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // Called on the class and not on settings, so the snapshot itself has to bring all that is
    // needed to write the values back.
    ProcessSettings::apply(saved);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);

    settings.remove(idB);
    settings.restoreDefaults();
    EXPECT_EQ(a, 1);
    // With its entry removed, b keeps the restored 6 while a goes back to its default.
    EXPECT_EQ(b, 6);
}

TEST(FrameCosts, TheWindowIsBoundedWhileTheTotalsCoverTheSession) {
    Engine engine(EngineConfig{.frameCostWindow = 100});
    for (int i = 0; i < 1000; ++i) {
        engine.frame(kDt);
        // The history may grow past the window of 100 but must stay under twice that, however many
        // frames run.
        ASSERT_LT(engine.frameCosts().size(), 200u) << "after frame " << i;
    }
    EXPECT_GE(engine.frameCosts().size(), 100u);
    EXPECT_EQ(engine.frameCostTotals().frames, 1000u);
    // The worst values cover the whole session, so no frame still in the window can exceed them.
    for (const FrameCost& c : engine.frameCosts())
        EXPECT_LE(c.updateMs, engine.frameCostTotals().worst.updateMs);
}
