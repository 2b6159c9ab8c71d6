/*
 * Runs input events through whole engine frames and checks what the static Input queries answer
 * afterwards. A test pushes events to the InputSystem, lets engine.frame() take them in, and then
 * reads the result; the order matters because answers such as key-down or a Began phase last for
 * one frame. The last test builds an engine with no InputSystem and expects neutral answers.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using namespace zen;

namespace {

class InputFrames : public ::testing::Test {
protected:
    // The engine owns the system; `input` is a borrowed pointer, usable while the `engine` member
    // lives.
    void SetUp() override { input = &engine.addSystem(std::make_unique<InputSystem>()); }
    void frame(std::initializer_list<input::Event> events = {}) {
        for (const auto& e : events)
            input->push(e);
        engine.frame(1.0 / 60);
    }
    Engine engine;
    InputSystem* input = nullptr;
};

} // namespace

TEST_F(InputFrames, KeysAreDownForOneFrameHeldUntilUpAndTapsDoBoth) {
    struct Step {
        std::vector<input::Event> events;
        bool down, held, up;
    };
    // The rows run in order on one engine, so each starts from the key state the last one left. A
    // tap gives down and up in the same frame and does not count as held.
    const Step steps[] = {
        {{input::KeyDown{KeyCode::Space}}, true, true, false}, {{}, false, true, false},
        {{input::KeyUp{KeyCode::Space}}, false, false, true},  {{}, false, false, false},
        {{input::KeyTap{KeyCode::Space}}, true, false, true},  {{}, false, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        for (const auto& e : s.events)
            input->push(e);
        engine.frame(1.0 / 60);
        EXPECT_EQ(Input::getKeyDown(KeyCode::Space), s.down) << "step " << n;
        EXPECT_EQ(Input::getKey(KeyCode::Space), s.held) << "step " << n;
        EXPECT_EQ(Input::getKeyUp(KeyCode::Space), s.up) << "step " << n;
        ++n;
    }
}

TEST_F(InputFrames, ThePrimaryPointerIsTouchZeroThroughEveryPhase) {
    frame({input::PointerDown{{10, 20}, 0}});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::getMouseButtonDown(0));

    frame({input::PointerMove{{14, 23}}});
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, vec2(4, 3));
    EXPECT_EQ(Input::mousePosition(), vec2(14, 23));

    frame({input::TouchEvent{3, TouchPhase::Began, {100, 100}}});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);

    frame({input::PointerUp{0}});
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    // Looked up by finger id, because finger 3 is still in the list and its place there is not
    // assumed.
    bool endedZero = false;
    for (const Touch& t : Input::touches())
        endedZero |= t.fingerId == 0 && t.phase == TouchPhase::Ended;
    EXPECT_TRUE(endedZero);

    frame({input::TouchEvent{3, TouchPhase::Ended, {100, 100}}});
    // A lifted finger is still listed in the frame it ends, so an empty frame has to pass before
    // the count is 0.
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(InputFrames, ACapturedPointerIsHiddenFromTheWorldButNotFromTheUi) {
    input->capture(0);
    frame({input::PointerDown{{5, 5}, 0}});
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(input->buttonDown(0));
    EXPECT_TRUE(Input::isPointerOverUI());
    // The button was pressed while captured and has not been lifted, so the world now sees it
    // held.
    input->release(0);
    frame();
    EXPECT_TRUE(Input::getMouseButton(0));
}

TEST_F(InputFrames, AxesComeFromKeysAndTheStickClamped) {
    frame({input::KeyDown{KeyCode::Right}});
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.f);
    frame({input::Axis{0, {0.5f, -0.25f}}});
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.f); // key + stick, clamped
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), -0.25f);
    // No new Axis event arrives, so the stick's 0.5 from the previous frame is what remains once
    // the key is up.
    frame({input::KeyUp{KeyCode::Right}, input::Tilt{{0.f, -1.f, 0.f}}});
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.5f);
    EXPECT_EQ(Input::acceleration(), vec3(0.f, -1.f, 0.f));
    EXPECT_FLOAT_EQ(Input::getAxis("No such axis"), 0.f);
}

TEST(InputWithoutSystem, AnswersNeutrally) {
    Engine engine;
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
}
