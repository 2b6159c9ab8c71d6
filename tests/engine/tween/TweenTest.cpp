/*
 * Plays tweens through a real engine in fixed time steps and compares the values, callback counts
 * and handle states they leave with figures worked out by hand. A test makes its tweens, advances
 * whole frames with run(), then reads what the setters or the object's transform received. With
 * quarter-second steps, a 1 s tween ends on the fourth frame. Where a value alone can't show
 * whether a tween is still at work, the tests count setter calls instead. The last tests cover an
 * engine that has no TweenSystem and the gentle motion setting.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Time.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zen;
using zen::test::TweenFixture;

namespace {

// A float the test owns, tweened through a getter and a setter that count their calls.
struct Probe {
    float value = 0.f;
    // Counts setter calls, because a tween that writes the same number again would not show in the
    // value.
    int writes = 0;
    // Both closures hold the probe's address, so a probe must stay in place and outlive each tween
    // that may still call it.
    std::function<float()> get() {
        return [this] { return value; };
    }
    std::function<void(float)> set() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
};

// Compares per component with a strict less-than, so all three must be within eps, and a NaN in
// either vector makes the result false.
bool near3(vec3 a, vec3 b, float eps = 1e-4f) {
    return glm::all(glm::lessThan(glm::abs(a - b), vec3(eps)));
}

} // namespace

class TweenPlayback : public TweenFixture {};

// Every kind ends on the last frame of a 1 s tween, exactly at its end value, with one onComplete;
// none is done a frame early. At 50 fps the float frame times add up to a hair under 1 s.
TEST_F(TweenPlayback, EachKindCompletesOnTheRightFrameAtItsEndValue) {
    // The handle returned by start is the one whose end is timed. The test also requires atEnd to
    // be false one frame early, so a case needs an end value that its tolerance can tell from the
    // frame before.
    struct Case {
        const char* name;
        std::function<TweenHandle(SceneObject&, Probe&, vec4&)> start;
        std::function<bool(SceneObject&, Probe&, vec4&)> atEnd;
    };
    const Case cases[] = {
        {"float through getter and setter",
         [](SceneObject&, Probe& p, vec4&) { return Tween::to(p.get(), p.set(), 3.f, 1.f); },
         [](SceneObject&, Probe& p, vec4&) { return p.value == 3.f; }},
        {"float from-to",
         [](SceneObject&, Probe& p, vec4&) { return Tween::fromTo<float>(p.set(), -1.f, 2.f, 1.f); },
         [](SceneObject&, Probe& p, vec4&) { return p.value == 2.f; }},
        {"vec2 through a setter",
         [](SceneObject& o, Probe&, vec4&) {
             Ref<SceneObject> r(o);
             // The setter alone doesn't tell the tween which object it drives, so target() binds
             // it to o.
             return Tween::fromTo<vec2>([r](vec2 v) { r->transform().setLocalPosition(vec3(v, 0.f)); },
                                        vec2(0.f), vec2(4.f, -2.f), 1.f)
                 .target(o);
         },
         [](SceneObject& o, Probe&, vec4&) {
             return near3(o.transform().localPosition(), {4.f, -2.f, 0.f});
         }},
        {"colour",
         [](SceneObject&, Probe&, vec4& c) {
             // Starts from all zeros, so alpha begins and ends at 0 while the other three channels
             // move. The check is exact equality on all four.
             return Tween::color([&c] { return c; }, [&c](vec4 v) { c = v; }, vec4(1.f, 0.5f, 0.25f, 0.f),
                                 1.f);
         },
         [](SceneObject&, Probe&, vec4& c) { return c == vec4(1.f, 0.5f, 0.25f, 0.f); }},
        {"fade keeps the colour's other channels",
         [](SceneObject&, Probe&, vec4& c) {
             // Set before the fade is made, so that it starts from alpha 1. The exact comparison
             // at the end means red, green and blue must come back from the setter unchanged.
             c = vec4(0.2f, 0.4f, 0.6f, 1.f);
             return Tween::fade([&c] { return c; }, [&c](vec4 v) { c = v; }, 0.f, 1.f);
         },
         [](SceneObject&, Probe&, vec4& c) { return c == vec4(0.2f, 0.4f, 0.6f, 0.f); }},
        {"world position under a moved parent",
         [](SceneObject& o, Probe&, vec4&) {
             // With the parent at world x 10, reaching world x 1 needs a local x of 1 - 10 = -9,
             // which the end check confirms next to the world position.
             o.parent()->transform().setPosition({10.f, 0.f, 0.f});
             return Tween::move(o, {1.f, 2.f, 3.f}, 1.f);
         },
         [](SceneObject& o, Probe&, vec4&) {
             return near3(o.transform().position(), {1.f, 2.f, 3.f}) &&
                    near3(o.transform().localPosition(), {-9.f, 2.f, 3.f});
         }},
        {"local position",
         [](SceneObject& o, Probe&, vec4&) {
             return Tween::moveLocal(o, {1.f, 2.f, 3.f}, 1.f);
         },
         [](SceneObject& o, Probe&, vec4&) {
             return near3(o.transform().localPosition(), {1.f, 2.f, 3.f});
         }},
        {"move x and move local z side by side",
         [](SceneObject& o, Probe&, vec4&) {
             // Neither tween drives y, so the 7 must survive. Both write to the same position, and
             // if either stored a whole vector from its own start it would undo the other's axis.
             o.transform().setPosition({0.f, 7.f, 0.f});
             Tween::moveLocalZ(o, -3.f, 1.f);
             return Tween::moveX(o, 5.f, 1.f);
         },
         [](SceneObject& o, Probe&, vec4&) {
             return near3(o.transform().position(), {5.f, 7.f, -3.f});
         }},
        {"x and y scale each on their own",
         [](SceneObject& o, Probe&, vec4&) {
             // This tween keeps InOutSine because its handle is not returned. The ease of the
             // returned scaleY tween is set again to InOutQuad by the loop below.
             Tween::scaleX(o, 1.15f, 1.f).ease(Ease::InOutSine);
             return Tween::scaleY(o, 0.8875f, 1.f).ease(Ease::OutBack);
         },
         [](SceneObject& o, Probe&, vec4&) {
             // The default tolerance would be too wide here. One frame early at 60 fps, InOutQuad
             // has 2 * (1/60)^2 = 0.00056 of the way left, which on a change of 0.1125 is about
             // 0.00006. That is less than 1e-4, so y would already count as arrived.
             return near3(o.transform().localScale(), {1.15f, 0.8875f, 1.f}, 1e-6f);
         }},
        {"uniform scale", [](SceneObject& o, Probe&, vec4&) { return Tween::scale(o, 2.f, 1.f); },
         [](SceneObject& o, Probe&, vec4&) { return near3(o.transform().localScale(), vec3(2.f)); }},
        {"rotation to Euler angles",
         [](SceneObject& o, Probe&, vec4&) {
             return Tween::rotate(o, {0.f, 90.f, 30.f}, 1.f);
         },
         [](SceneObject& o, Probe&, vec4&) {
             // Compares the directions the axes point in instead of the quaternions, since q and
             // -q are the same rotation. Forward and up together fix the orientation.
             const quat q = quatFromEuler({0.f, 90.f, 30.f});
             return near3(o.transform().forward(), q * vec3(0, 0, 1), 1e-5f) &&
                    near3(o.transform().up(), q * vec3(0, 1, 0), 1e-5f);
         }},
    };
    for (int fps : {60, 50})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(fps) + " fps");
            const double dt = 1.0 / fps;
            // Each case gets a new parent and child, so a parent moved by one case can't shift the
            // next.
            SceneObject& parent = spawn("parent");
            SceneObject& o = parent.spawnChild("o");
            Probe probe;
            vec4 colour(0.f);
            int completes = 0;
            TweenHandle h = c.start(o, probe, colour).ease(Ease::InOutQuad).onComplete([&] { ++completes; });
            // Stops one frame short of the second, where the tween must still be active and not
            // yet at its end.
            run(fps - 1, dt);
            EXPECT_TRUE(h.isActive());
            EXPECT_FALSE(c.atEnd(o, probe, colour));
            run(1, dt);
            EXPECT_FALSE(h.isActive());
            EXPECT_TRUE(c.atEnd(o, probe, colour));
            // Ten frames past the end show that onComplete does not repeat and that the value
            // stays put.
            run(10, dt);
            EXPECT_EQ(completes, 1);
            EXPECT_TRUE(c.atEnd(o, probe, colour));
            // Destroying the parent takes the child with it, and the extra frame lets the
            // destruction finish before the next case spawns its objects.
            parent.destroy();
            run(1, dt);
        }
    // Also covers the side tweens, such as moveLocalZ and scaleX, whose handles were dropped.
    EXPECT_EQ(Tween::activeCount(), 0u);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(TweenPlayback, LoopTypesGiveKnownValuesAtKnownTimes) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // Frames count from the start of the tween and must ascend, because the loop below plays
        // the difference between neighbours.
        std::vector<std::pair<int, float>> frameValue; // quarter-second frames played -> value
        int endFrame;                                  // 0: still running at the last check
    };
    // With loops left, a cycle's end already shows the start of the next: restart reads 0 at frame
    // 4 (1 s), and reads 1 at frame 8, where the last cycle ends. Incremental adds the full change
    // per finished cycle, so frame 5 (1.25 s) gives 1 + 0.25. For an endless yoyo, frame 14 is 3.5
    // s, halfway through the fourth cycle, which runs backwards, hence 0.5.
    const Case cases[] = {
        {"once", 1, LoopType::Restart, {{1, 0.25f}, {3, 0.75f}, {4, 1.f}, {8, 1.f}}, 4},
        {"restart", 2, LoopType::Restart, {{1, 0.25f}, {4, 0.f}, {5, 0.25f}, {7, 0.75f}, {8, 1.f}}, 8},
        {"yoyo", 2, LoopType::Yoyo, {{1, 0.25f}, {3, 0.75f}, {4, 1.f}, {5, 0.75f}, {7, 0.25f}, {8, 0.f}}, 8},
        {"yoyo odd count ends at the far end", 3, LoopType::Yoyo, {{6, 0.5f}, {10, 0.5f}, {12, 1.f}}, 12},
        {"incremental", 3, LoopType::Incremental, {{5, 1.25f}, {10, 2.5f}, {12, 3.f}}, 12},
        {"restart for ever", -1, LoopType::Restart, {{21, 0.25f}, {40, 0.f}, {42, 0.5f}}, 0},
        {"yoyo for ever", -1, LoopType::Yoyo, {{14, 0.5f}, {16, 0.f}, {17, 0.25f}}, 0},
        {"zero loops play once", 0, LoopType::Yoyo, {{2, 0.5f}, {4, 1.f}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe p;
        int completes = 0;
        TweenHandle h = Tween::to<float>(p.get(), p.set(), 1.f, 1.f)
                            .ease(Ease::Linear)
                            .loops(c.loops, c.type)
                            .onComplete([&] { ++completes; });
        int played = 0;
        for (auto [frame, expected] : c.frameValue) {
            // Turns the absolute frame number of the table into the number of frames still to
            // play.
            run(frame - played);
            played = frame;
            EXPECT_NEAR(p.value, expected, 1e-5f) << "after frame " << frame;
            EXPECT_EQ(h.isActive(), c.endFrame == 0 || frame < c.endFrame) << "after frame " << frame;
            EXPECT_EQ(completes, c.endFrame != 0 && frame >= c.endFrame ? 1 : 0) << "after frame " << frame;
        }
        // The endless cases are still running here, and their setters point at p, which goes out
        // of scope with this pass of the loop.
        h.kill();
        run(1);
    }
}

// The start value is read when the delay is over, not when the tween is made.
TEST_F(TweenPlayback, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    Probe p;
    std::vector<std::string> journal;
    // The delay of 0.5 s takes two frames and the 1 s move four more, so the journal must read
    // start in frame 2 and complete in frame 6.
    TweenHandle h =
        Tween::to<float>(p.get(), p.set(), 10.f, 1.f)
            .ease(Ease::Linear)
            .delay(0.5f)
            .onStart([&] { journal.push_back("start@" + std::to_string(Time::frameCount())); })
            .onComplete([&] { journal.push_back("complete@" + std::to_string(Time::frameCount())); });
    run(1);
    EXPECT_EQ(p.writes, 0);
    p.value = 2.f; // moved by someone else during the delay
    run(1);        // 0.5 s: the delay is over
    // The delay is used up exactly, so the move has run for 0 s and its value is the start it has
    // just read, 2.
    EXPECT_EQ(p.value, 2.f);
    run(2);
    // Half a second into the move, the value is 2 + (10 - 2) * 0.5 = 6. A start value captured at
    // creation would give 5.
    EXPECT_NEAR(p.value, 2.f + 8.f * 0.5f, 1e-5f);
    run(2);
    EXPECT_EQ(p.value, 10.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start@2", "complete@6"}));
    EXPECT_FALSE(h.isActive());

    // A delayed call is a delay with nothing to drive.
    int calls = 0;
    // 0.75 s is three frames, so there is no call after two, one after three, and still one after
    // four more.
    Tween::delayedCall(0.75f, [&] { ++calls; });
    run(2);
    EXPECT_EQ(calls, 0);
    run(1);
    EXPECT_EQ(calls, 1);
    run(4);
    EXPECT_EQ(calls, 1);
}

// As a routine's first wait: a tween started by a behaviour's update first moves in the next frame.
TEST_F(TweenPlayback, ATweenMadeDuringAFrameFirstMovesInTheNext) {
    // Makes its tween in frame 2, during the scene's update, and the frame test keeps it to a
    // single one.
    struct Starter : Behaviour {
        Probe* probe = nullptr;
        void onUpdate() override {
            if (Time::frameCount() == 2)
                Tween::to<float>(probe->get(), probe->set(), 1.f, 1.f).ease(Ease::Linear);
        }
    };
    Probe p;
    // The probe is assigned before the first frame runs, because onUpdate dereferences it without
    // a check.
    spawn().add<Starter>().probe = &p;
    run(2);
    EXPECT_EQ(p.writes, 0);
    run(1);
    // One quarter-second step and no more: had frame 2 counted towards the tween, this would read
    // 0.5.
    EXPECT_NEAR(p.value, 0.25f, 1e-6f);
}

TEST_F(TweenPlayback, RelativeFromAndRotationModes) {
    // atHalf runs after two frames and atEnd after four. The midpoint matters because several
    // modes can share an end value and differ in the way they get there.
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> start;
        std::function<void(SceneObject&)> atHalf, atEnd;
    };
    auto euler = [](SceneObject& o) { return eulerFromQuat(o.transform().localRotation()); };
    const Case cases[] = {
        {"move x by an offset",
         [](SceneObject& o) {
             // Starting at 1 with an offset of 2, x passes 2 and ends at 3. As an absolute target,
             // the same call would pass 1.5 and end at 2.
             o.transform().setPosition({1.f, 0.f, 0.f});
             Tween::moveX(o, 2.f, 1.f).ease(Ease::Linear).relative();
         },
         [](SceneObject& o) { EXPECT_NEAR(o.transform().position().x, 2.f, 1e-5f); },
         [](SceneObject& o) { EXPECT_NEAR(o.transform().position().x, 3.f, 1e-5f); }},
        {"scale from zero to what it was",
         [](SceneObject& o) {
             // from() swaps the roles: the given 0 becomes the start and the current 2 the end, so
             // halfway is 1.
             o.transform().setLocalScale(vec3(2.f));
             Tween::scale(o, 0.f, 1.f).ease(Ease::Linear).from();
         },
         [](SceneObject& o) { EXPECT_TRUE(near3(o.transform().localScale(), vec3(1.f))); },
         [](SceneObject& o) { EXPECT_TRUE(near3(o.transform().localScale(), vec3(2.f))); }},
        {"rotation to 270 about z takes the short way through 315",
         [](SceneObject& o) {
             // From 0 to 270 is a turn of -90 the short way, so halfway is -45, read back as 315.
             // The long way would pass 135.
             Tween::rotate(o, {0.f, 0.f, 270.f}, 1.f).ease(Ease::Linear);
         },
         [&](SceneObject& o) { EXPECT_NEAR(euler(o).z, 315.f, 0.01f); },
         [&](SceneObject& o) { EXPECT_NEAR(euler(o).z, 270.f, 0.01f); }},
        {"relative Euler turn keeps a whole spin",
         [](SceneObject& o) {
             // Halfway is 10 + 180 = 190 and the end is 370, which reads as 10. Start and end are
             // the same orientation, so blending between the two as quaternions would not turn at
             // all.
             o.transform().setLocalEulerAngles({0.f, 0.f, 10.f});
             Tween::rotate(o, {0.f, 0.f, 360.f}, 1.f).ease(Ease::Linear).relative();
         },
         [&](SceneObject& o) { EXPECT_NEAR(euler(o).z, 190.f, 0.01f); },
         [&](SceneObject& o) { EXPECT_NEAR(euler(o).z, 10.f, 0.01f); }},
        {"quaternion by, in local axes",
         [](SceneObject& o) {
             // The offset is multiplied on the right of the start rotation, which makes it a turn
             // about the object's own x axis. The start is turned 90 degrees about y so that own
             // and world axes differ.
             o.transform().setLocalEulerAngles({0.f, 90.f, 0.f});
             Tween::rotateQuat(o, angleAxis(90.f, {1.f, 0.f, 0.f}), 1.f).ease(Ease::Linear).relative();
         },
         [](SceneObject& o) {
             quat expected = quatFromEuler({0.f, 90.f, 0.f}) * angleAxis(45.f, {1.f, 0.f, 0.f});
             EXPECT_LT(angleBetween(o.transform().localRotation(), expected), 0.01f);
         },
         [](SceneObject& o) {
             quat expected = quatFromEuler({0.f, 90.f, 0.f}) * angleAxis(90.f, {1.f, 0.f, 0.f});
             EXPECT_LT(angleBetween(o.transform().localRotation(), expected), 0.01f);
         }},
        {"quaternion to the same rotation written negated does not turn",
         [](SceneObject& o) { Tween::rotateQuat(o, -quat(1.f, 0.f, 0.f, 0.f), 1.f); },
         [](SceneObject& o) {
             // Halfway is where a wrong path would show, since a full spin also ends at the
             // identity.
             EXPECT_LT(angleBetween(o.transform().localRotation(), quat(1.f, 0.f, 0.f, 0.f)), 0.01f);
         },
         [](SceneObject& o) {
             EXPECT_LT(angleBetween(o.transform().localRotation(), quat(1.f, 0.f, 0.f, 0.f)), 0.01f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = spawn();
        c.start(o);
        run(2);
        c.atHalf(o);
        run(2);
        c.atEnd(o);
        o.destroy();
        run(1);
    }
}

// The destroyed object's memory lives until the end of the frame, so only a write counter can tell
// whether a tween still reaches it; the transform tweens' own accessors are covered by the sanitizer build.
TEST_F(TweenPlayback, ATweenNeverTouchesADestroyedTargetAndEndsWithoutOnComplete) {
    struct Case {
        const char* name;
        int destroyAfter;   // frames played before the target is destroyed (0: before its first frame)
        bool fromOwnUpdate; // the tween's own onUpdate destroys the target on the last frame
    };
    const Case cases[] = {
        {"destroyed mid-tween", 2, false},
        {"destroyed before the tween starts", 0, false},
        {"destroyed by its own last onUpdate", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = spawn();
        // Used after the object is gone, when the plain reference o may no longer be touched.
        Ref<SceneObject> ref(o);
        Probe p;
        int starts = 0, completes = 0;
        // Writes to the probe but is bound to o, so its setter calls can be counted after o is
        // destroyed. The second tween drives the transform of the same object.
        TweenHandle bound = Tween::to<float>(p.get(), p.set(), 1.f, 1.f).target(o);
        TweenHandle moving =
            Tween::moveX(o, 5.f, 1.f).onStart([&] { ++starts; }).onComplete([&] { ++completes; });
        bound.onComplete([&] { ++completes; });
        // The value is exactly 1 on the last frame, after the final write and before onComplete
        // would run. The callback holds its own copy of ref and tests it before use.
        if (c.fromOwnUpdate)
            bound.onUpdate([&, ref] {
                if (p.value == 1.f && ref)
                    ref->destroy();
            });
        if (!c.fromOwnUpdate) {
            run(c.destroyAfter);
            o.destroy();
        }
        // Taken right after the destruction, so a single further write shows up as a difference.
        // The own-update case skips that comparison, since its tween properly writes until its
        // last frame.
        const int writes = p.writes;
        // Six frames are 1.5 s, past the point where either tween would have completed.
        run(6);
        EXPECT_EQ(completes, 0);
        EXPECT_FALSE(bound.isActive());
        EXPECT_FALSE(moving.isActive());
        // onStart runs when the tween first plays, so an object destroyed before any frame leaves
        // the count at 0.
        EXPECT_EQ(starts, c.destroyAfter > 0 || c.fromOwnUpdate ? 1 : 0);
        if (!c.fromOwnUpdate) {
            EXPECT_EQ(p.writes, writes);
        }
        EXPECT_FALSE(system.isTweening(ref.id()));
    }
    EXPECT_EQ(Tween::activeCount(), 0u);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(TweenPlayback, AnEmptyTargetIsRefusedWithAWarningNamingTheCall) {
    Ref<SceneObject> none;
    // The refused call still returns a handle that can be chained, and the setters on it do
    // nothing. The FAIL would fire if the tween ever completed.
    TweenHandle h = Tween::moveX(none, 1.f, 1.f).ease(Ease::OutBack).onComplete([] { FAIL(); });
    EXPECT_FALSE(h.isActive());
    // An assertion that stops the test, because the next check indexes the first entry.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("moveX: the object is null"), std::string::npos) << problems[0];
    run(5);
}

TEST_F(TweenPlayback, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
    Probe scaled, real;
    Tween::to<float>(scaled.get(), scaled.set(), 1.f, 1.f).ease(Ease::Linear);
    TweenHandle r = Tween::to<float>(real.get(), real.set(), 1.f, 1.f).ease(Ease::Linear).realTime();
    run(1);
    Time::setTimeScale(0.f);
    run(2);
    // The scaled tween keeps the one quarter it played before the freeze, while the real-time one
    // has played three frames.
    EXPECT_NEAR(scaled.value, 0.25f, 1e-6f);
    EXPECT_NEAR(real.value, 0.75f, 1e-6f);
    run(1);
    EXPECT_EQ(real.value, 1.f);
    EXPECT_FALSE(r.isActive());
    Time::setTimeScale(2.f);
    run(1);
    // At time scale 2 a quarter-second frame counts as 0.5 s, taking the scaled tween from 0.25 to
    // 0.75.
    EXPECT_NEAR(scaled.value, 0.75f, 1e-6f);
}

TEST_F(TweenPlayback, HandlesPauseResumeCompleteAndKill) {
    SceneObject& o = spawn();
    Probe p, q;
    int completes = 0, starts = 0;
    TweenHandle h =
        Tween::to<float>(p.get(), p.set(), 1.f, 1.f).ease(Ease::Linear).onComplete([&] { ++completes; });
    run(1);
    h.pause();
    run(3);
    // A paused tween stays active. isPlaying() is what tells a paused one from a running one.
    EXPECT_TRUE(h.isActive());
    EXPECT_FALSE(h.isPlaying());
    EXPECT_NEAR(p.value, 0.25f, 1e-6f);
    h.resume();
    run(1);
    // Resuming goes on from 0.25, so the three paused frames are not made up.
    EXPECT_NEAR(p.value, 0.5f, 1e-6f);
    h.complete();
    // No frame runs in between: complete() writes the end value and calls onComplete before it
    // returns.
    EXPECT_EQ(p.value, 1.f);
    EXPECT_EQ(completes, 1);
    // On a finished tween both calls do nothing, so onComplete stays at one call.
    h.complete();
    h.kill();
    EXPECT_EQ(completes, 1);

    // Completing one that has not started still starts it; a for-ever loop ends its cycle.
    TweenHandle later = Tween::to<float>(q.get(), q.set(), 4.f, 1.f).delay(3.f).onStart([&] { ++starts; });
    later.complete();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(q.value, 4.f);
    TweenHandle forever = Tween::moveY(o, 1.f, 1.f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    run(6); // 1.5 s: on the way back
    forever.complete();
    // The second yoyo cycle runs from 1 back to 0, so completing it lands on 0 and not on the
    // target 1.
    EXPECT_NEAR(o.transform().position().y, 0.f, 1e-6f);

    // By target: a kill leaves values where they are, a complete jumps them to the end.
    TweenHandle x = Tween::moveX(o, 2.f, 1.f).ease(Ease::Linear);
    Tween::to<float>(p.get(), p.set(), 0.f, 1.f).target(o).ease(Ease::Linear);
    // A control on another object, which must outlive both calls to kill below.
    Tween::scaleZ(spawn("other"), 3.f, 5.f);
    run(2);
    EXPECT_TRUE(Tween::isTweening(o));
    // The count returned covers the moveX and the probe tween bound to o. The yoyo on y has
    // already ended.
    EXPECT_EQ(Tween::kill(o), 2);
    EXPECT_FALSE(x.isActive());
    EXPECT_FALSE(Tween::isTweening(o));
    run(2);
    EXPECT_NEAR(o.transform().position().x, 1.f, 1e-6f);
    EXPECT_NEAR(p.value, 0.5f, 1e-6f);
    Tween::moveZ(o, 6.f, 1.f);
    // With true as the second argument the tween jumps to its end first, so z is 6 without a frame
    // being played.
    EXPECT_EQ(Tween::kill(Ref<SceneObject>(o), true), 1);
    EXPECT_EQ(o.transform().position().z, 6.f);
    EXPECT_EQ(Tween::activeCount(), 1u); // the other object's scale

    Inspector dump;
    system.inspect(dump);
    ASSERT_EQ(dump.fields().size(), 1u);
    EXPECT_EQ(dump.fields()[0].first, "tweens");
    EXPECT_EQ(std::get<int64_t>(dump.fields()[0].second.v), 1);
}

// Callbacks run while the pass walks its list: what they start waits for the next frame, what they
// kill or destroy stops at once, and nothing they do invalidates the walk.
TEST_F(TweenPlayback, CallbacksMayStartKillAndDestroyMidPass) {
    SceneObject& doomed = spawn("doomed");
    Probe a, b, c, d;
    // Declared ahead of the tweens because the callbacks capture the handles by reference. They
    // run in later frames, when the handles have been assigned.
    TweenHandle tb, tc, self;
    int bCompletes = 0, selfCompletes = 0;
    tb = Tween::to<float>(b.get(), b.set(), 1.f, 2.f).ease(Ease::Linear).onComplete([&] { ++bCompletes; });
    TweenHandle td = Tween::to<float>(d.get(), d.set(), 1.f, 2.f).ease(Ease::Linear).target(doomed);
    Tween::to<float>(a.get(), a.set(), 1.f, 0.5f).ease(Ease::Linear).onComplete([&] {
        tb.kill();
        doomed.destroy();
        // Made in frame 2, so it gets 0 writes there, reaches 0.5 in frame 3 and finishes in frame
        // 4.
        tc = Tween::to<float>(c.get(), c.set(), 1.f, 0.5f).ease(Ease::Linear);
        for (int i = 0; i < 64; ++i) // enough to grow every list the pass might be walking
            Tween::delayedCall(10.f, [] {});
    });
    self = Tween::to<float>(
               c.get(), [](float) {}, 1.f, 1.f)
               .onUpdate([&] { self.kill(); })
               .onComplete([&] { ++selfCompletes; });
    Probe e;
    TweenHandle quitter;
    quitter = Tween::to<float>(e.get(), e.set(), 1.f, 1.f).onStart([&] { quitter.kill(); });
    run(2); // a completes in frame 2
    // b was made before a, so it still moves in frame 2 and has played 0.5 s of its 2 s when a's
    // onComplete kills it.
    EXPECT_NEAR(b.value, 0.25f, 1e-6f);
    const int dWrites = d.writes;
    EXPECT_EQ(c.writes, 0);
    run(1);
    EXPECT_NEAR(b.value, 0.25f, 1e-6f);
    EXPECT_EQ(d.writes, dWrites);
    EXPECT_FALSE(td.isActive());
    EXPECT_NEAR(c.value, 0.5f, 1e-6f);
    run(1);
    EXPECT_EQ(c.value, 1.f);
    EXPECT_FALSE(tc.isActive());
    // Twelve frames in all, or 3 s, which is past the time at which b and self would have
    // completed.
    run(8);
    EXPECT_EQ(bCompletes, 0);
    EXPECT_EQ(selfCompletes, 0);
    // A kill from onStart takes effect before the first value is written.
    EXPECT_EQ(e.writes, 0);
    // What remains are the 64 delayed calls of 10 s.
    EXPECT_EQ(Tween::activeCount(), 64u);
}

TEST_F(TweenPlayback, AThrowingCallbackKillsOnlyItsTween) {
    Probe p, q;
    Tween::to<float>(p.get(), p.set(), 1.f, 1.f).onUpdate([] { throw std::runtime_error("boom"); });
    Tween::to<float>(q.get(), q.set(), 1.f, 1.f);
    run(4);
    // The setter runs before onUpdate, so one value gets through before the throw, and the kill
    // prevents a second.
    EXPECT_EQ(p.writes, 1);
    EXPECT_EQ(q.value, 1.f);
    // Exactly one problem for four frames: a tween left alive would throw and log again in each.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("threw 'boom'; it is killed"), std::string::npos) << problems[0];
}

// Unbound tweens end with the scene that made them; a bound one follows its object, so a persistent
// fader keeps going across the change.
TEST_F(TweenPlayback, ASceneChangeEndsTheUnboundTweensItsSceneMade) {
    SceneObject& keeper = spawn("keeper");
    keeper.dontDestroyOnLoad();
    Probe unbound, bound;
    Tween::to<float>(unbound.get(), unbound.set(), 1.f, 1.f).ease(Ease::Linear);
    Tween::to<float>(bound.get(), bound.set(), 1.f, 1.f).ease(Ease::Linear).target(keeper);
    TweenHandle onScene = Tween::moveX(spawn("local"), 1.f, 1.f);
    run(1);
    // The change comes after one frame. The unbound tween keeps the 0.25 it had, while the one
    // bound to keeper plays on to its end in three more frames.
    engine.loadSceneNow("next", -1, [](Scene&) {});
    run(3);
    EXPECT_NEAR(unbound.value, 0.25f, 1e-6f);
    EXPECT_EQ(bound.value, 1.f);
    EXPECT_FALSE(onScene.isActive());
}

// Does not use the fixture, which adds a TweenSystem to its engine.
TEST(TweenWithoutSystem, CallsAreIgnoredWithAnError) {
    Engine engine;
    std::vector<std::string> errors;
    int id = Log::addListener([&](const LogLine& l) {
        if (l.level == LogLevel::Error)
            errors.push_back(l.text);
    });
    float v = 0.f;
    TweenHandle h = Tween::fromTo<float>([&](float x) { v = x; }, 0.f, 1.f, 1.f).delay(1.f).onComplete([] {});
    SequenceHandle s = Tween::sequence().append(h);
    engine.frame(0.5);
    // The listener writes into the local list errors, so it has to be removed before that list
    // goes out of scope.
    Log::removeListener(id);
    EXPECT_FALSE(h.isActive());
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(v, 0.f);
    // Two errors for the whole block, so the setters chained to a dead handle do not each add
    // their own.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no TweenSystem"), std::string::npos);
}

// Reduced motion: nothing overshoots, one-off real-time moves are quicker, and game-time tweens
// (which play may wait on) and loops keep their timing.
TEST_F(TweenPlayback, GentleMotionSoftensEasesAndShortensOneOffRealTimeTweens) {
    system.gentleMotion = true;
    float overshoot = 0.f, ui = 0.f, game = 0.f, loop = 0.f;
    float peak = 0.f;
    // Keeps the highest value seen on the way, since the final value is 1 with or without an
    // overshoot. Unsoftened, a standard OutBack is at about 1.09 halfway.
    Tween::fromTo<float>([&](float v) { overshoot = v, peak = std::max(peak, v); }, 0.f, 1.f, 1.f)
        .ease(Ease::OutBack);
    Tween::fromTo<float>([&](float v) { ui = v; }, 0.f, 1.f, 1.f).ease(Ease::Linear).realTime();
    Tween::fromTo<float>([&](float v) { game = v; }, 0.f, 1.f, 1.f).ease(Ease::Linear);
    Tween::fromTo<float>([&](float v) { loop = v; }, 0.f, 1.f, 1.f)
        .ease(Ease::Linear)
        .realTime()
        .loops(-1, LoopType::Restart);
    run(2); // half a second in
    // The duration is multiplied by the scale, so progress after 0.5 s is 0.5 divided by it. The
    // other two tweens differ in being game-time or looping, and read a plain 0.5.
    EXPECT_NEAR(ui, 0.5f / TweenSystem::kGentleDurationScale, 1e-4f);
    EXPECT_NEAR(game, 0.5f, 1e-4f);
    EXPECT_NEAR(loop, 0.5f, 1e-4f);
    run(3);
    EXPECT_LE(peak, 1.f) << "OutBack plays as OutCubic";
    EXPECT_EQ(overshoot, 1.f);
    // An ease that swings past its ends is replaced by a plain one, while one that stays within
    // them is returned as it is.
    EXPECT_EQ(gentle(Ease::InOutElastic), Ease::InOutQuad);
    EXPECT_EQ(gentle(Ease::OutSine), Ease::OutSine);
}
