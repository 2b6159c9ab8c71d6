// The Animator on a bare engine: playback, wrap modes, scrubbing, events, transitions, the frame
// phase it samples in, and targets that go away.
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zen {
namespace {

// Steps a bare engine by hand, one frame per call, with only the animation system added to it.
// Warnings and errors are collected in problems, so a test can demand either silence or one
// particular message.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        // This body runs after all members are built, so messages logged while the engine is being
        // set up are not collected.
        listener_ = Log::addListener([this](const LogLine& l) {
            if (l.level <= LogLevel::Warn)
                problems.push_back(l.channel + ": " + l.text);
        });
    }
    // Members are destroyed in reverse order, problems before engine. The listener must go first,
    // or a message logged while the engine shuts down would be written into a vector that no
    // longer exists.
    ~AnimatorTest() override { Log::removeListener(listener_); }

    // Quarter-second frames keep clip times exact in binary.
    void run(int frames, double dt = 0.25) {
        for (int i = 0; i < frames; ++i)
            engine.frame(dt);
    }
    // x runs 0 -> 1 over one second.
    static std::shared_ptr<AnimationClip> slide(WrapMode wrap, std::string path = "") {
        auto clip = std::make_shared<AnimationClip>("slide", wrap);
        clip->position(std::move(path), {{0.f, vec3(0.f)}, {1.f, vec3(1.f, 0.f, 0.f)}});
        return clip;
    }
    // Spawns a new object with one state and points target at it, so x() reads whichever object
    // was made last.
    Animator& animated(std::shared_ptr<AnimationClip> clip, const std::string& state = "slide") {
        SceneObject& o = engine.activeScene().spawn("Toy");
        target = &o;
        BuildScope scope(engine); // states first, then onEnable plays the default one
        Animator& a = o.add<Animator>();
        a.addState(state, std::move(clip));
        return a;
    }
    float x() const { return target->transform().localPosition().x; }

    Engine engine;
    // Initialised from engine, so it has to be declared after it. The engine takes ownership and
    // this is only a reference.
    AnimationSystem& system = engine.addSystem(std::make_unique<AnimationSystem>());
    // Null until animated() has run, and not owned. After target->destroy() it must not be used
    // until animated() sets it again.
    SceneObject* target = nullptr;
    std::vector<std::string> problems;

private:
    int listener_ = 0;
};

// The first frame already advances the clip, so n frames put it at n quarters of a second: 11
// frames are 2.75 s, three quarters into the third pass. At exactly 1 s a loop reads 0 again,
// while a clamped clip reads 1 and counts as finished.
TEST_F(AnimatorTest, LoopStartsOverAndClampHoldsTheEnd) {
    const struct {
        WrapMode wrap;
        int frames;
        float x;
        bool finished;
    } cases[] = {{WrapMode::Loop, 2, 0.5f, false},   {WrapMode::Loop, 4, 0.f, false},
                 {WrapMode::Loop, 5, 0.25f, false},  {WrapMode::Loop, 11, 0.75f, false},
                 {WrapMode::Clamp, 3, 0.75f, false}, {WrapMode::Clamp, 4, 1.f, true},
                 {WrapMode::Clamp, 9, 1.f, true}};
    for (const auto& c : cases) {
        Animator& a = animated(slide(c.wrap));
        run(c.frames);
        EXPECT_FLOAT_EQ(x(), c.x) << (c.wrap == WrapMode::Loop ? "loop" : "clamp") << " after " << c.frames;
        EXPECT_EQ(a.finished(), c.finished) << c.frames;
        target->destroy();
        // A frame of zero length lets the engine deal with the destroyed object without moving
        // time on before the next row.
        run(1, 0.0);
    }
}

TEST_F(AnimatorTest, TracksDriveChildrenRenderersAndTheActiveFlag) {
    SceneObject& root = engine.activeScene().spawn("Toy");
    SceneObject& lid = root.spawnChild("Lid");
    SceneObject& light = lid.spawnChild("Light");
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {vec3(0.f), vec3(1.f, 0.f, 0.f), vec3(0.f, 1.f, 0.f)};
    // One offset for each of the three vertices.
    mesh->morphTargets.push_back({"Puff", std::vector<vec3>(3, vec3(0.1f)), {}});
    MeshRenderer& r = lid.add<MeshRenderer>();
    r.mesh = mesh;
    r.material = std::make_shared<Material>();
    // Keeps hold of the material as it was assigned, to compare it at the end with the one the
    // renderer then uses.
    auto shared = r.material;
    auto clip = std::make_shared<AnimationClip>("open", WrapMode::Clamp);
    clip->eulerRotation("Lid", {{0.f, vec3(0.f)}, {1.f, vec3(-90.f, 0.f, 0.f)}});
    clip->scale("Lid", {{0.f, vec3(1.f)}, {1.f, vec3(2.f)}});
    clip->blendWeight("Lid", "Puff", {{0.f, 0.f}, {1.f, 1.f}});
    clip->color("Lid", {{0.f, vec4(1.f)}, {1.f, vec4(0.f, 0.f, 1.f, 1.f)}});
    clip->active("Lid/Light", {{0.f, false}, {0.5f, true}});
    {
        BuildScope scope(engine);
        root.add<Animator>().addState("open", clip);
    }
    // The rows continue from one another: 1, 1 and 2 frames bring the clip to 0.25, 0.5 and 1 s.
    // The light's key at 0.5 s already counts in the second row.
    const struct {
        int frames; // run so far
        float pitch, scale, weight, blue;
        bool lightOn;
    } cases[] = {{1, 22.5f, 1.25f, 0.25f, 0.25f, false},
                 {1, 45.f, 1.5f, 0.5f, 0.5f, true},
                 {2, 90.f, 2.f, 1.f, 1.f, true}};
    for (const auto& c : cases) {
        run(c.frames);
        // The angle between two rotations has no sign, so the turn to -90 degrees is expected as
        // 90.
        const float pitch = angleBetween(lid.transform().localRotation(), quat(1.f, 0.f, 0.f, 0.f));
        EXPECT_NEAR(pitch, c.pitch, 1e-3f) << "after " << c.frames;
        EXPECT_FLOAT_EQ(lid.transform().localScale().y, c.scale);
        EXPECT_FLOAT_EQ(r.blendWeight(0), c.weight);
        // Both colour keys have blue at 1, so blue stays put and red falls. The blue column says
        // how far the colour has moved: at 0.25 red is 0.75.
        EXPECT_NEAR(r.material->color.b, 1.f, 1e-6f);
        EXPECT_NEAR(r.material->color.r, 1.f - c.blue, 1e-6f);
        EXPECT_EQ(light.activeSelf(), c.lightOn);
    }
    EXPECT_EQ(shared->color, vec4(1.f)) << "the colour goes to this renderer's own copy of the material";
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(AnimatorTest, AStoppedStateIsScrubbedToTheTimeGiven) {
    Animator& a = animated(slide(WrapMode::Clamp));
    int events = 0;
    a.onEvent("mid", [&](const AnimationEvent&) { ++events; });
    // The state hands out its clip as const. The object was created non-const in slide(), so
    // adding an event through the cast is allowed, and the state sees it because it shares the
    // clip.
    std::const_pointer_cast<AnimationClip>(a.findState("slide")->clip)->addEvent(0.5f, "mid");
    a.stop();
    // Times outside the clip are held at its ends: 4 s shows the end pose at 1, and -1 s the start
    // at 0.
    const struct {
        float seconds, x;
    } cases[] = {{0.3f, 0.3f}, {0.9f, 0.9f}, {0.1f, 0.1f}, {4.f, 1.f}, {-1.f, 0.f}};
    for (const auto& c : cases) {
        a.setTime(c.seconds);
        // Two frames would move a playing clip by half a second, so an unchanged x shows that the
        // state really stands still.
        run(2);
        EXPECT_FLOAT_EQ(x(), c.x) << "scrubbed to " << c.seconds;
        EXPECT_FALSE(a.isPlaying());
    }
    EXPECT_EQ(events, 0) << "scrubbing past an event does not call it";
    // The clip is one second long, so this is 0.25 s. One frame after resuming it reaches 0.5 s,
    // exactly on the event.
    a.setNormalizedTime(0.25f);
    a.resume();
    run(1);
    EXPECT_FLOAT_EQ(x(), 0.5f) << "resume carries on from the scrubbed time";
    EXPECT_EQ(events, 1) << "and playing onto the event calls it";
}

TEST_F(AnimatorTest, EventsFireOncePerPassEvenWhenAFrameSkipsOverThem) {
    // In 2.75 s the start is passed at 0, 1 and 2, the middle at 0.5, 1.5 and 2.5, and the end at
    // 1 and 2, which gives 3, 3 and 2. One frame at scale 10 covers 2.5 s and gives the same,
    // because an event exactly at the frame's end still counts.
    const struct {
        const char* what;
        WrapMode wrap;
        float timeScale;
        int frames;
        int atStart, atMid, atEnd;
    } cases[] = {
        {"quarter steps over 2.75 loops", WrapMode::Loop, 1.f, 11, 3, 3, 2},
        {"one frame jumping 2.5 loops", WrapMode::Loop, 10.f, 1, 3, 3, 2},
        {"a clamp clip ends once", WrapMode::Clamp, 1.f, 12, 1, 1, 1},
        {"a clamp clip overshot in one frame", WrapMode::Clamp, 10.f, 3, 1, 1, 1},
    };
    for (const auto& c : cases) {
        auto clip = slide(c.wrap);
        clip->addEvent(0.f, "start");
        clip->addEvent(0.5f, "mid");
        clip->addEvent(1.f, "end");
        Animator& a = animated(clip);
        std::map<std::string, int> seen;
        // The state is already playing when this listener is added, and the event at time 0 still
        // has to reach it.
        a.onAnimationEvent.subscribe([&](const AnimationEvent& e) { ++seen[e.name]; });
        Time::setTimeScale(c.timeScale);
        run(c.frames);
        // The time scale is static and would carry over into the next row and into other tests.
        Time::setTimeScale(1.f);
        EXPECT_EQ(seen["start"], c.atStart) << c.what;
        EXPECT_EQ(seen["mid"], c.atMid) << c.what;
        EXPECT_EQ(seen["end"], c.atEnd) << c.what;
        target->destroy();
        run(1, 0.0);
    }
}

TEST_F(AnimatorTest, ParametersAndClipEndsMoveBetweenStates) {
    auto idle = slide(WrapMode::Loop);
    auto jump = std::make_shared<AnimationClip>("jump", WrapMode::Clamp);
    jump->position("", {{0.f, vec3(0.f, 5.f, 0.f)}, {0.5f, vec3(0.f, 6.f, 0.f)}});
    auto fall = std::make_shared<AnimationClip>("fall", WrapMode::Loop);
    fall->position("", {{0.f, vec3(0.f, -1.f, 0.f)}, {1.f, vec3(0.f, -2.f, 0.f)}});
    Animator& a = animated(idle, "idle");
    // The jump names "fall" before that state exists, so states can be added in any order as long
    // as the name is there when the transition is taken.
    a.addState("jump", jump).transitionTo("fall").onClipEnd();
    a.addState("fall", fall).transitionTo("idle").whenInt("landed", AnimatorCondition::Op::IntGreater, 2);
    a.findState("idle")->transitionTo("jump").whenBool("run", true);
    run(2);
    EXPECT_EQ(a.currentState(), "idle");
    a.setBool("run", true);
    a.setBool("run", true); // setting it again changes nothing
    // The frame that changes state does not also advance the new one: y is 5, the jump's first
    // key, not a quarter of a second further on.
    run(1);
    EXPECT_EQ(a.currentState(), "jump");
    EXPECT_FLOAT_EQ(target->transform().localPosition().y, 5.f) << "a new state starts at its beginning";
    // The flag is cleared so that idle stays idle when it is reached again at the end; with it
    // still set, the jump would be due once more.
    a.setBool("run", false);
    run(1);
    EXPECT_EQ(a.currentState(), "jump") << "half way through the jump";
    // The jump lasts 0.5 s, so the second frame after its start reaches the end and the clip-end
    // transition fires without any parameter.
    run(1);
    EXPECT_EQ(a.currentState(), "fall") << "the jump's end leads on";
    a.setInt("landed", 2);
    run(1);
    EXPECT_EQ(a.currentState(), "fall") << "2 is not greater than 2";
    a.setInt("landed", 3);
    run(1);
    EXPECT_EQ(a.currentState(), "idle");
    EXPECT_EQ(a.getInt("landed"), 3);
    // A parameter that was never set reads as false and, as the empty problem list shows, causes
    // no warning.
    EXPECT_FALSE(a.getBool("never set"));
    EXPECT_TRUE(problems.empty()) << problems.front();
    // A refused play returns false, logs one problem with the name and leaves the current state
    // alone.
    EXPECT_FALSE(a.play("swim")) << "an unknown state is refused";
    EXPECT_EQ(a.currentState(), "idle");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'swim'"), std::string::npos) << problems[0];
}

// A behaviour that writes the pose in its per-frame handler and reads it in its late one.
class Poser : public Behaviour {
public:
    // Starts at a value that neither the handler's 42 nor the clip's 0 to 1 can produce, so a late
    // handler that never ran would show.
    float seenLate = -1.f;
    void onUpdate() override { transform().setLocalPosition(vec3(42.f)); }
    void onLateUpdate() override { seenLate = transform().localPosition().x; }
};

TEST_F(AnimatorTest, ThePoseIsWrittenAfterPerFrameHandlersAndBeforeLateOnes) {
    animated(slide(WrapMode::Loop));
    Poser& p = target->add<Poser>();
    // After two frames the clip stands at 0.5. Had the pose been written before onUpdate or after
    // onLateUpdate, the late handler would have read 42.
    run(2);
    EXPECT_FLOAT_EQ(p.seenLate, 0.5f);
}

TEST_F(AnimatorTest, ADestroyedOrMissingTargetIsSkipped) {
    SceneObject& root = engine.activeScene().spawn("Toy");
    SceneObject& doomed = root.spawnChild("Doomed");
    SceneObject& kept = root.spawnChild("Kept");
    auto clip = std::make_shared<AnimationClip>("both", WrapMode::Loop);
    clip->position("Doomed", {{0.f, vec3(0.f)}, {1.f, vec3(1.f)}});
    clip->position("Kept", {{0.f, vec3(0.f)}, {1.f, vec3(1.f)}});
    clip->position("Nowhere/Else", {{0.f, vec3(0.f)}, {1.f, vec3(1.f)}});
    Animator* a = nullptr;
    {
        BuildScope scope(engine);
        a = &root.add<Animator>();
        a->addState("both", clip);
    }
    // One frame is enough for the unknown path to be reported, and the other two tracks still
    // play.
    run(1);
    ASSERT_EQ(problems.size(), 1u) << "the missing path is told once";
    EXPECT_NE(problems[0].find("'Nowhere/Else'"), std::string::npos) << problems[0];
    doomed.destroy();
    // Four frames in all make one full second, so the loop is back at 0. The track whose object is
    // gone must neither stop the other nor add a warning.
    run(3);
    EXPECT_FLOAT_EQ(kept.transform().localPosition().x, 0.f) << "the other track plays on (one loop)";
    // Playing the current state again starts it from the beginning, so one frame later x is 0.25.
    a->play("both");
    run(1);
    EXPECT_FLOAT_EQ(kept.transform().localPosition().x, 0.25f);
    EXPECT_EQ(problems.size(), 1u) << "replaying does not repeat the warning";
}

TEST_F(AnimatorTest, AListenerMayChangeTheStateOrThrowWithoutBreakingTheFrame) {
    auto clip = slide(WrapMode::Loop);
    clip->addEvent(0.5f, "switch");
    auto other = std::make_shared<AnimationClip>("other", WrapMode::Loop);
    other->position("", {{0.f, vec3(7.f)}, {1.f, vec3(8.f)}});
    Animator& a = animated(clip);
    a.addState("other", other);
    // The listener changes the state while the animator is still sending events for the old one,
    // the case in which it could go on to write the old pose.
    a.onEvent("switch", [&](const AnimationEvent&) { a.play("other"); });
    // The second frame reaches the event at 0.5 s. The new state shows 7, its first key, in that
    // same frame.
    run(2);
    EXPECT_EQ(a.currentState(), "other");
    EXPECT_FLOAT_EQ(x(), 7.f) << "the state played from the event shows its own first pose";

    // The state holds this same clip, so the new event applies when "slide" is played again, and
    // its first frame lands on it.
    clip->addEvent(0.25f, "boom");
    a.onEvent("boom", [](const AnimationEvent&) { throw std::runtime_error("boom"); });
    a.play("slide");
    // The first of these frames throws inside the listener. The second runs with the animator
    // already switched off, so the exception must not escape from either.
    run(2);
    EXPECT_FALSE(a.enabled()) << "the animator whose listener threw is switched off";
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.back().find("Toy"), std::string::npos) << problems.back();
    run(1); // and the frames go on
}

} // namespace
} // namespace zen
