/*
 * Checks how catalogue scenes are loaded: by name or index, in the background, and with objects
 * that survive the change. A load is only requested by the call and takes effect in the next
 * frame, so the tests pair each request with engine.frame before looking at the active scene.
 * Recorders in the scenes write to the fixture's journal, which shows when objects wake and when
 * they are destroyed.
 */
#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"
#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>

using namespace zen;
using zen::test::Journal;
using zen::test::Recorder;

namespace {
constexpr double kDt = 1.0 / 60.0;

// The builders capture this fixture, so the catalogue, which is static, has to be cleared before
// the fixture goes away. The journal is a member and so outlives the engine that each test creates
// in its body.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        SceneCatalogue::clear();
        SceneCatalogue::registerScene(0, "Splash",
                                      [this](Scene& s) { s.spawn("splash").add<Recorder>(j, "splash"); });
        SceneCatalogue::registerScene(1, "MainMenu",
                                      [this](Scene& s) { s.spawn("menu").add<Recorder>(j, "menu"); });
        // Has an index and a name but no builder, so a load by either must be refused.
        SceneCatalogue::plan(2, "NotYet");
    }
    void TearDown() override { SceneCatalogue::clear(); }
    Journal j;
};
} // namespace

TEST_F(Catalogue, LoadHappensAtTheEndOfTheFrameByNameOrIndex) {
    Engine engine;
    EXPECT_TRUE(engine.loadScene("Splash"));
    // The request has been accepted, but the old scene stays active until the frame below.
    EXPECT_EQ(engine.activeScene().name(), "Empty");
    engine.frame(kDt);
    EXPECT_EQ(engine.activeScene().name(), "Splash");
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    EXPECT_TRUE(engine.loadScene(1));
    engine.frame(kDt);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_EQ(engine.activeScene().find("splash"), nullptr);
    EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "splash.destroy"), j.lines.end());
}

TEST_F(Catalogue, AnUnknownOrUnbuiltSceneLogsAndKeepsTheCurrentOne) {
    Engine engine;
    ASSERT_TRUE(engine.loadScene(1));
    engine.frame(kDt);
    // The planned scene by name and by index, then a name and an index that the catalogue does not
    // hold.
    for (const char* target : {"NotYet", "2", "Nowhere", "99"}) {
        EXPECT_FALSE(engine.loadScene(std::string_view(target))) << target;
        engine.frame(kDt);
        EXPECT_EQ(engine.activeScene().name(), "MainMenu") << target;
    }
}

TEST_F(Catalogue, BackgroundLoadHoldsActivationUntilReleased) {
    Engine engine;
    ASSERT_TRUE(engine.loadScene(0));
    engine.frame(kDt);
    auto op = engine.loadSceneAsync("MainMenu");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    bool completed = false;
    op->completed += [&] { completed = true; };
    for (int i = 0; i < 10; ++i)
        engine.frame(kDt);
    // Progress stops at 0.9 while activation is held, however many frames pass; it reaches 1 only
    // once the scene is live.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.activeScene().name(), "Splash");
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "menu.create"), 0)
        << "held objects wake on activation";
    op->allowSceneActivation = true;
    engine.frame(kDt);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "menu.create"), 1);
    engine.frame(kDt);
    // Start follows in the frame after activation, and only once.
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "menu.start"), 1);
}

TEST_F(Catalogue, ObjectsMarkedToSurviveOutliveSceneChangesAndReloads) {
    Engine engine;
    ASSERT_TRUE(engine.loadScene(0));
    engine.frame(kDt);
    SceneObject& keeper = engine.activeScene().spawn("Keeper");
    // The Recorder sits on the child while the mark below is set on the root, so this also checks
    // that a kept object takes its children along.
    keeper.spawnChild("Inner").add<Recorder>(j, "keeper");
    keeper.dontDestroyOnLoad();
    Ref<SceneObject> ref(keeper);
    engine.loadScene(1);
    engine.frame(kDt);
    engine.reloadScene();
    engine.frame(kDt);
    EXPECT_TRUE(ref);
    // Comparing addresses shows that it is the same child and not one built again under the same
    // path.
    EXPECT_EQ(engine.find("Keeper/Inner"), &ref->child(0));
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "keeper.destroy"), 0);
    // One create comes from loading the scene and one from reloading it.
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "menu.create"), 2) << "reload builds the scene anew";
}
