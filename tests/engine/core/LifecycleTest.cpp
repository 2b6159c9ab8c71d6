/*
 * Pins down the order in which the engine calls a behaviour's hooks, from creation to shutdown,
 * and what happens when behaviours are disabled, throw, or change the scene in the middle of an
 * update. Most tests attach a Recorder that writes to a Journal, drive the engine by hand with
 * fixed frame times, and compare the written lines with the expected ones. The last test listens
 * to the engine's own events and compares game time with real time while the app is suspended.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>

#include <string>

using namespace zen;
using zen::test::Journal;
using zen::test::Recorder;

namespace {
constexpr double kDt = 1.0 / 60.0;
}

TEST(Lifecycle, OrderAcrossCreateEnableFirstFrameAndDestroy) {
    // Each row acts on a fresh engine and journal. The expected lines need only be the start of
    // the journal, because the shutdown that follows may add more.
    struct Case {
        const char* name;
        std::function<void(Engine&, Journal&)> act;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"runtime add calls create and enable at once, start on the next frame",
         [](Engine& e, Journal& j) {
             e.activeScene().spawn("a").add<Recorder>(j, "a");
             // Lines under "-" come from the test itself and mark a moment between the engine's
             // calls, here that create and enable came before the frame began.
             j.add("-", "frame");
             e.frame(kDt);
         },
         {"a.create", "a.enable", "-.frame", "a.start"}},
        {"a builder's objects are created only when the build ends, in creation order",
         [](Engine& e, Journal& j) {
             e.loadSceneNow("s", -1, [&](Scene& s) {
                 s.spawn("a").add<Recorder>(j, "a");
                 s.spawn("b").add<Recorder>(j, "b");
                 // Written last inside the builder, yet expected first, which shows that no hook
                 // runs while the builder is still working.
                 j.add("-", "built");
             });
         },
         {"-.built", "a.create", "a.enable", "b.create", "b.enable"}},
        {"inactive object: create only; enable and start when activated",
         [](Engine& e, Journal& j) {
             SceneObject& o = e.activeScene().spawn("a");
             // The object must be inactive before the behaviour is added; on an active one the add
             // would call enable at once, as in the first case.
             o.setActive(false);
             o.add<Recorder>(j, "a");
             e.frame(kDt);
             j.add("-", "activate");
             o.setActive(true);
             e.frame(kDt);
         },
         {"a.create", "-.activate", "a.enable", "a.start"}},
        {"deactivating a parent disables its children's behaviours",
         [](Engine& e, Journal& j) {
             SceneObject& p = e.activeScene().spawn("p");
             p.spawnChild("c").add<Recorder>(j, "c");
             e.frame(kDt);
             // Only the parent is switched, and the child's behaviour hears of it through the
             // hierarchy. Switching back gives a second enable but no second start.
             p.setActive(false);
             p.setActive(true);
         },
         {"c.create", "c.enable", "c.start", "c.disable", "c.enable"}},
        {"destroy runs disable then destroy at the end of the frame, once",
         [](Engine& e, Journal& j) {
             SceneObject& o = e.activeScene().spawn("a");
             o.add<Recorder>(j, "a");
             e.frame(kDt);
             o.destroy();
             // The repeated request must add nothing: one disable and one destroy are expected,
             // both after "requested".
             o.destroy();
             j.add("-", "requested");
             e.frame(kDt);
         },
         {"a.create", "a.enable", "a.start", "-.requested", "a.disable", "a.destroy"}},
        {"an object destroyed before its first frame never starts",
         [](Engine& e, Journal& j) {
             SceneObject& o = e.activeScene().spawn("a");
             o.add<Recorder>(j, "a");
             // Without a frame in between, start never comes, but the enable that did happen is
             // still paired with a disable.
             o.destroy();
             e.frame(kDt);
         },
         {"a.create", "a.enable", "a.disable", "a.destroy"}},
        {"per-frame order: fixed steps only after the first frame, then update, late",
         [](Engine& e, Journal& j) {
             // The first frame brings start, update and late but no fixed step. The second brings
             // one fixed step, ahead of its update.
             e.activeScene().spawn("a").add<Recorder>(j, "a").logUpdates = true;
             e.frame(0.02);
             e.frame(0.02);
         },
         {"a.create", "a.enable", "a.start", "a.update", "a.late", "a.fixed", "a.update", "a.late"}},
        {"pause and quit reach live behaviours",
         [](Engine& e, Journal& j) {
             e.activeScene().spawn("a").add<Recorder>(j, "a");
             e.setApplicationPaused(true);
             e.setApplicationPaused(false);
             // Quit is expected before the disable and destroy of the teardown, so a behaviour
             // hears it while it is still enabled.
             e.shutdown();
         },
         {"a.create", "a.enable", "a.pause", "a.resume", "a.quit", "a.disable", "a.destroy"}},
        {"a suspended app runs no frame: without the focus or paused, nothing updates until it is back",
         [](Engine& e, Journal& j) {
             e.activeScene().spawn("a").add<Recorder>(j, "a").logUpdates = true;
             e.frame(0.02);
             e.setApplicationFocus(false);
             e.frame(0.02);
             // Pausing before the focus returns keeps the app suspended throughout. The frame run
             // with focus but still paused logs nothing, and only the one after the resume updates
             // again.
             e.setApplicationPaused(true);
             e.setApplicationFocus(true);
             e.frame(0.02);
             e.setApplicationPaused(false);
             e.frame(0.02);
         },
         {"a.create", "a.enable", "a.start", "a.update", "a.late", "a.blur", "a.pause", "a.focus", "a.resume",
          "a.fixed", "a.update", "a.late"}},
    };
    for (const auto& c : cases) {
        // Declared before the engine so that it outlives it: Recorders keep a pointer to the
        // journal and write to it during teardown.
        Journal j;
        {
            Engine engine;
            c.act(engine, j);
            engine.shutdown();
        }
        // Shutdown tears everything down; compare the prefix the case is about.
        std::vector<std::string> got(j.lines.begin(),
                                     j.lines.begin() + std::min(j.lines.size(), c.expected.size()));
        // If fewer lines were written than expected, got is simply shorter and the comparison
        // fails, with no read past the journal's end.
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(Lifecycle, DisabledComponentIsSkippedAndItsStartWaits) {
    Journal j;
    Engine engine;
    auto& r = engine.activeScene().spawn("a").add<Recorder>(j, "a");
    r.logUpdates = true;
    // The add has already enabled the component, so this logs a disable after the enable. The
    // frame that follows must then add neither a start nor an update.
    r.setEnabled(false);
    engine.frame(kDt);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.create", "a.enable", "a.disable"}));
    j.lines.clear();
    r.setEnabled(true);
    engine.frame(kDt);
    // The start that was held back comes in the first frame after enabling, ahead of that frame's
    // update.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.enable", "a.start", "a.update", "a.late"}));
}

namespace {
class Thrower : public Behaviour {
public:
    int updates = 0;
    void onUpdate() override {
        // Counted before the throw, so the number shows how often the engine made the call, not
        // how often it succeeded.
        ++updates;
        throw std::runtime_error("boom");
    }
};
} // namespace

TEST(Lifecycle, ABehaviourThatThrowsIsDisabledAndTheFrameGoesOn) {
    Journal j;
    Engine engine;
    auto& bad = engine.activeScene().spawn("bad").add<Thrower>();
    auto& good = engine.activeScene().spawn("good").add<Recorder>(j, "good");
    good.logUpdates = true;
    engine.frame(kDt);
    engine.frame(kDt);
    // Two frames ran: the thrower was called in the first only, while its neighbour updated in
    // both.
    EXPECT_EQ(bad.updates, 1);
    EXPECT_FALSE(bad.enabled());
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "good.update"), 2);
}

namespace {
// Spawns a child object and destroys a sibling from inside its update: the loop must not trip.
class Churner : public Behaviour {
public:
    Ref<SceneObject> victim;
    int spawned = 0;
    void onUpdate() override {
        // Only the first churner is given a victim. The ones it spawns have an empty Ref and skip
        // this step.
        if (victim)
            victim->destroy();
        object().scene().spawn("spawned").add<Churner>();
        ++spawned;
    }
};
} // namespace

TEST(Lifecycle, SpawningAndDestroyingDuringUpdateIsSafe) {
    Engine engine;
    Scene& s = engine.activeScene();
    auto& c = s.spawn("churner").add<Churner>();
    c.victim = Ref<SceneObject>(s.spawn("victim"));
    for (int i = 0; i < 4; ++i)
        engine.frame(kDt);
    // This is the first churner's own count, one per frame. The population doubles each frame, 1,
    // 2, 4, 8, 16, because every spawned churner spawns as well.
    EXPECT_EQ(c.spawned, 4);
    EXPECT_EQ(s.find("victim"), nullptr);
    // Objects spawned in frame N first update in frame N+1: 1 + 2 + 4 + 8 spawned objects in all.
    EXPECT_EQ(s.findComponents<Churner>().size(), 16u);
}

// Systems and scenes hear of the window's state through the engine's events, once per change; while
// suspended the game's clock stands still and real time goes on (a real-time wait sees the gap).
TEST(Lifecycle, FocusAndPauseChangesAreEventsAndOnlyRealTimeRunsWhileSuspended) {
    Engine engine;
    std::string heard;
    // Capitals stand for true and small letters for false, so one string records both events and
    // their order.
    engine.focusChanged += [&](bool focused) { heard += focused ? "F" : "f"; };
    engine.pauseChanged += [&](bool paused) { heard += paused ? "P" : "p"; };
    engine.frame(0.5);
    engine.setApplicationFocus(false);
    engine.setApplicationFocus(false); // no change, no event
    // Read after the focus is lost, so the ten frames below are measured from inside the
    // suspension.
    const double time = Time::time(), realtime = Time::realtimeSinceStartup();
    const uint64_t frames = Time::frameCount();
    for (int i = 0; i < 10; ++i)
        engine.frame(0.5);
    EXPECT_EQ(Time::time(), time);
    EXPECT_EQ(Time::frameCount(), frames);
    // Ten frames of 0.5 s add 5 s of real time, while game time and the frame count stay exactly
    // where they were.
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), realtime + 5.0);
    engine.setApplicationPaused(true);
    engine.setApplicationFocus(true);
    // The focus is back but the pause remains, and either one alone is enough to suspend.
    EXPECT_TRUE(engine.suspended());
    engine.setApplicationPaused(false);
    EXPECT_FALSE(engine.suspended());
    engine.frame(0.25);
    // Game time moves on by this frame's 0.25 s only; the 5 s spent suspended are not caught up.
    EXPECT_FLOAT_EQ(float(Time::time()), float(time + 0.25));
    EXPECT_EQ(heard, "fPFp");
}
