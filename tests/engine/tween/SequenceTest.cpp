/*
 * Plays whole sequences in quarter-second frames and checks both the values they drive and the
 * order and frame of their callbacks. Most tests build the same timeline with threeSteps(), whose
 * callbacks write to a shared journal, then run a known number of frames and compare. The expected
 * frames follow from the clock: a moment at T seconds is reached in frame 4 * T after the sequence
 * is made. Refused calls are read from the warnings the fixture collects.
 */
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace zen;
using zen::test::TweenFixture;

class Sequence : public TweenFixture {
protected:
    // "what@frame" (frames since `base`), so the order and the frame of every callback are checked together.
    std::function<void()> note(const std::string& what) {
        // The label is copied because the callback runs frames after note() has returned. base is
        // read when the callback fires, so it must hold the right frame number before the sequence
        // starts to play.
        return [this, what] { journal.push_back(what + "@" + std::to_string(Time::frameCount() - base)); };
    }
    // x 0 -> 1 over 1 s with y 0 -> 2 alongside, then x on to 3 in 0.5 s, then a callback.
    SequenceHandle threeSteps(SceneObject& o) {
        // Children A and B fill 0 to 1 s, C fills 1 to 1.5 s, and the callback sits at 1.5 s. In
        // quarter-second frames A and B end in frame 4, C and the callback in frame 6.
        return Tween::sequence()
            .append(Tween::moveX(o, 1.f, 1.f).ease(Ease::Linear).onStart(note("A+")).onComplete(note("A-")))
            .join(Tween::moveY(o, 2.f, 1.f).ease(Ease::Linear).onStart(note("B+")).onComplete(note("B-")))
            .append(Tween::moveX(o, 3.f, 0.5f).ease(Ease::Linear).onStart(note("C+")).onComplete(note("C-")))
            .appendCallback(note("cb"));
    }
    std::vector<std::string> journal;
    // Zero suits a test that starts on a new engine; one that plays several timelines moves it
    // forward before each.
    uint64_t base = 0;
};

TEST_F(Sequence, PlaysChildrenInOrderWithJoinsInsertsAndIntervals) {
    SceneObject& o = spawn();
    SequenceHandle s = threeSteps(o);
    // The insert covers 0.5 to 1 s, inside the existing 1.5 s, so it does not lengthen the
    // timeline. The interval after it does, which gives 2 s.
    s.insert(0.5f, Tween::scaleX(o, 2.f, 0.5f).ease(Ease::Linear).onStart(note("D+")).onComplete(note("D-")))
        .appendInterval(0.5f)
        .appendCallback(note("end"))
        .onStart(note("seq+"))
        .onComplete(note("seq-"));
    EXPECT_FLOAT_EQ(s.duration(), 2.f);
    const vec3 p0 = o.transform().position();
    run(2);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-6f);
    EXPECT_NEAR(o.transform().position().y, 1.f, 1e-6f);
    // D starts at 0.5 s, which is this very frame: its onStart has fired, but the scale still has
    // its start value.
    EXPECT_EQ(o.transform().localScale().x, 1.f);
    run(1);
    // At 0.75 s D is halfway through its 0.5 s, so the scale is 1 + (2 - 1) * 0.5 = 1.5.
    EXPECT_NEAR(o.transform().localScale().x, 1.5f, 1e-6f);
    run(2); // C started from where A left x
    EXPECT_NEAR(o.transform().position().x, 2.f, 1e-6f);
    run(5);
    EXPECT_EQ(o.transform().position(), vec3(3.f, 2.f, p0.z));
    EXPECT_EQ(o.transform().localScale().x, 2.f);
    EXPECT_FALSE(s.isActive());
    // Within one frame the order is by time and then by insertion: in frame 4 the children that
    // end report before C starts, and the sequence's own onStart and onComplete enclose all the
    // others.
    EXPECT_EQ(journal, (std::vector<std::string>{"seq+@1", "A+@1", "B+@1", "D+@2", "A-@4", "B-@4", "D-@4",
                                                 "C+@4", "C-@6", "cb@6", "end@8", "seq-@8"}));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Sequence, LoopsRestartOrYoyoTheWholeTimeline) {
    struct Case {
        const char* name;
        LoopType type;
        std::vector<std::pair<int, vec2>> frameXY; // quarter-second frames played -> (x, y)
        int callbacks;                             // times "cb" fired by the end
    };
    // A cycle lasts 1.5 s, or 6 frames. On restart, frame 6 already shows the start of the second
    // cycle, while frame 12 keeps the end value. On yoyo, frame 9 is 0.75 s into the way back, so
    // it shows the values of 0.75 s: x 0.75 and y 1.5. The callback does not fire on the way back,
    // hence 1 and not 2.
    const Case cases[] = {
        {"restart",
         LoopType::Restart,
         {{6, {0.f, 0.f}}, {7, {0.25f, 0.5f}}, {11, {2.f, 2.f}}, {12, {3.f, 2.f}}},
         2},
        {"yoyo", LoopType::Yoyo, {{6, {3.f, 2.f}}, {7, {2.f, 2.f}}, {9, {0.75f, 1.5f}}, {12, {0.f, 0.f}}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // The frame count runs on from case to case, so the second case needs a new base for its
        // journal to begin at frame 1 again.
        base = Time::frameCount();
        SceneObject& o = spawn();
        SequenceHandle s = threeSteps(o).loops(2, c.type).onComplete(note("seq-"));
        int played = 0;
        for (auto [frame, xy] : c.frameXY) {
            // The table holds frames since the start of the case, while run() takes further
            // frames, hence the difference.
            run(frame - played);
            played = frame;
            EXPECT_NEAR(o.transform().position().x, xy.x, 1e-5f) << "after frame " << frame;
            EXPECT_NEAR(o.transform().position().y, xy.y, 1e-5f) << "after frame " << frame;
        }
        EXPECT_FALSE(s.isActive());
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "cb@6"), 1);
        EXPECT_EQ(
            std::count_if(journal.begin(), journal.end(), [](auto& l) { return l.rfind("cb@", 0) == 0; }),
            c.callbacks);
        EXPECT_EQ(journal.back(), "seq-@12");
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "A+@1"), 1); // a child starts once
        o.destroy();
        run(1);
    }
}

// Two children share x and the first starts late: a restart must leave x at the first child's
// start while the timeline waits for it, not at the second child's.
TEST_F(Sequence, RestartPutsASharedValueBackToTheFirstChildsStart) {
    SceneObject& o = spawn();
    // The first child moves x from 0 to 1 between 0.5 and 1 s. The append goes to the end of the
    // timeline, so the second moves it from 1 to 3 between 1 and 1.5 s, and x is 2 after five
    // frames.
    Tween::sequence()
        .insert(0.5f, Tween::moveX(o, 1.f, 0.5f).ease(Ease::Linear))
        .append(Tween::moveX(o, 3.f, 0.5f).ease(Ease::Linear))
        .loops(2);
    run(5);
    EXPECT_NEAR(o.transform().position().x, 2.f, 1e-6f);
    run(2); // 1.75 s: 0.25 s into the second cycle
    EXPECT_EQ(o.transform().position().x, 0.f);
    run(2);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-6f);
}

// A cycle shorter than the clock can tell apart must not spin a frame for ever.
TEST_F(Sequence, ACycleTooShortToMeasurePlaysOnceAtItsStart) {
    SceneObject& o = spawn();
    int callbacks = 0;
    SequenceHandle s =
        Tween::sequence().append(Tween::moveX(o, 2.f, 1e-9f)).appendCallback([&] { ++callbacks; }).loops(-1);
    // A plain tween keeps the same rule: although it is incremental and endless, it adds its 3
    // once and ends.
    TweenHandle t = Tween::moveY(o, 3.f, 1e-9f).loops(-1, LoopType::Incremental);
    run(2);
    EXPECT_EQ(o.transform().position(), vec3(2.f, 3.f, 0.f));
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(s.isActive());
    EXPECT_FALSE(t.isActive());
}

TEST_F(Sequence, KillFromAChildCallbackStopsTheRestAndCompleteJumpsToTheEnd) {
    SceneObject& o = spawn();
    SequenceHandle killed = threeSteps(o).onComplete(note("seq-"));
    run(3);
    killed.kill();
    run(4);
    EXPECT_NEAR(o.transform().position().x, 0.75f, 1e-6f);
    // Neither child reports an end and the sequence does not complete, since a kill leaves
    // everything as it stands.
    EXPECT_EQ(journal, (std::vector<std::string>{"A+@1", "B+@1"}));

    journal.clear();
    SequenceHandle self;
    self = threeSteps(o);
    self.onComplete(note("seq-"));
    run(2);
    self.complete();
    EXPECT_EQ(o.transform().position(), vec3(3.f, 2.f, 0.f));
    // Seven frames have passed, so this sequence starts in frame 8. complete() is called between
    // frames after frame 9 and plays the rest at once: C starts and ends in the same call, and the
    // journal keeps timeline order.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A+@8", "B+@8", "A-@9", "B-@9", "C+@9", "C-@9", "cb@9", "seq-@9"}));
    EXPECT_FALSE(self.isActive());

    journal.clear();
    SceneObject& p = spawn("p");
    // Declared before it is assigned, because the child's callback captures it by reference; it is
    // filled in before the first frame runs.
    SequenceHandle fromInside;
    fromInside = Tween::sequence()
                     .append(Tween::moveX(p, 1.f, 0.5f).onComplete([&] { fromInside.kill(); }))
                     .append(Tween::moveY(p, 1.f, 0.5f).onStart(note("never")))
                     .onComplete(note("never"));
    run(6);
    // The kill comes from the first child's onComplete, so the next child must not start even
    // though its turn falls in the same frame.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(p.transform().position(), vec3(1.f, 0.f, 0.f));
    EXPECT_FALSE(fromInside.isActive());
}

TEST_F(Sequence, AChildWhoseTargetDiesIsSkippedAndABoundSequenceDiesWithItsTarget) {
    SceneObject& a = spawn("a");
    SceneObject& b = spawn("b");
    int completes = 0, boundCompletes = 0;
    Tween::sequence()
        .append(Tween::moveX(a, 1.f, 1.f).onComplete([&] { ++completes; }))
        .append(Tween::moveX(b, 1.f, 1.f).ease(Ease::Linear))
        .onComplete([&] { ++completes; });
    // This one drives b but is bound to a, so the death of a has to end it even though the object
    // it moves is still alive.
    SequenceHandle bound =
        Tween::sequence().append(Tween::moveY(b, 1.f, 1.f)).target(a).onComplete([&] { ++boundCompletes; });
    run(2);
    a.destroy();
    run(4);
    // The dead child keeps its place in the timeline: b starts at 1 s as planned and is halfway at
    // 1.5 s, after six frames.
    EXPECT_NEAR(b.transform().position().x, 0.5f, 1e-6f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(bound.isActive());
    const float y = b.transform().position().y;
    run(2);
    EXPECT_EQ(b.transform().position().x, 1.f);
    EXPECT_EQ(b.transform().position().y, y);
    EXPECT_EQ(completes, 1); // the sequence itself, not the dead child
    EXPECT_EQ(boundCompletes, 0);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Sequence, RefusesWhatItCannotPlaceWithAWarning) {
    SceneObject& o = spawn();
    TweenHandle running = Tween::moveX(o, 1.f, 1.f);
    // One frame is enough to make both the tween and this sequence count as started.
    SequenceHandle started = Tween::sequence().appendInterval(1.f);
    run(1);
    const struct {
        const char* name;
        std::function<void()> act;
        const char* warning;
    } cases[] = {
        {"a started tween", [&] { Tween::sequence().append(running); }, "the tween has already started"},
        {"into a started sequence", [&] { started.append(Tween::moveY(o, 1.f, 1.f)); },
         "the sequence has already started"},
        {"a sequence into a sequence", [&] { Tween::sequence().append(TweenHandle(Tween::sequence().id())); },
         "a sequence cannot hold a sequence"},
        {"twice",
         [&] {
             TweenHandle t = Tween::moveZ(o, 1.f, 1.f);
             Tween::sequence().append(t);
             Tween::sequence().append(t);
         },
         "already belongs to a sequence"},
        {"a loop for ever", [&] { Tween::sequence().append(Tween::scaleX(o, 2.f, 1.f).loops(-1)); },
         "inside a sequence it plays once"},
        {"a negative interval", [&] { Tween::sequence().appendInterval(-1.f); },
         "interval -1.000000 rejected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        problems.clear();
        c.act();
        // Exactly one message per case also shows that the rest of the call chain adds no warning
        // of its own.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.warning), std::string::npos) << problems[0];
    }
    EXPECT_TRUE(running.isActive()); // a refused tween keeps playing on its own
    run(8);
    // Tweens accepted in the cases above play during these frames too, but none of them drives x,
    // so this value comes from the running tween alone.
    EXPECT_EQ(o.transform().position().x, 1.f);
}
