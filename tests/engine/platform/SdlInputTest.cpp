// SDL events go through SDL's own queue (SDL_PushEvent, then SDL_PollEvent) on the dummy video
// driver, then through SdlInput into a real InputSystem.
#include "engine/platform/SdlInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

using namespace zen;
using namespace zen::platform;

namespace {

// Each test gets its own SdlInput and InputSystem, so held keys, touch ids and stick values start
// afresh, while SDL itself and its event queue are shared by the whole suite. A test builds raw
// SDL events with the static helpers, turns them into engine events with send(), and feeds those
// to the InputSystem with apply().
class SdlInputTest : public ::testing::Test {
protected:
    // The driver name has to be in the environment before SDL_Init, which reads it when video
    // starts. Overwriting whatever was set lets the tests run on a machine with no display.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        sdlUp_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0;
        // The text is copied at once because SDL keeps its error in a buffer that later calls can
        // overwrite.
        if (!sdlUp_)
            sdlError_ = SDL_GetError();
    }
    static void TearDownTestSuite() {
        if (sdlUp_)
            SDL_Quit();
        sdlUp_ = false;
    }
    // A skip in SetUp keeps the test body from running, so without SDL the tests are reported as
    // skipped and not as failed.
    void SetUp() override {
        if (!sdlUp_)
            GTEST_SKIP() << "SDL video cannot start here: " << sdlError_;
        // The queue outlives a single test. Events left in it, or posted by SDL at start-up, would
        // otherwise turn up in the first send().
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // A square window around a portrait screen: bars left and right, screen x 218..781.
        in.setGeometry({1000, 1000}, {1000, 1000}, {720, 1280});
    }

    // Through SDL's queue and back, then translated.
    SdlInput::Events send(std::initializer_list<SDL_Event> events) {
        // The copy is needed: the elements of an initializer_list are const and SDL_PushEvent
        // takes a pointer to non-const. A result of 1 means queued; 0 would mean that a filter
        // dropped the event.
        for (SDL_Event e : events)
            EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        SdlInput::Events out;
        SDL_Event e;
        // The loop empties the queue, so nothing carries over to the next send(). Translated
        // events gather in one list in the order they were pushed.
        while (SDL_PollEvent(&e))
            in.handle(e, out);
        return out;
    }
    // One call stands for one frame of input: the batch is pushed first and polled once. Down, up
    // and phase checks after it therefore speak of this batch alone, and a test that needs two
    // frames calls apply() twice.
    void apply(const SdlInput::Events& events) {
        for (const auto& e : events)
            system.push(e);
        system.pollInput();
    }

    // SDL_Event is a union whose motion and button structs are laid out differently, so the
    // coordinates must go into the member that matches the type. The zeroed rest leaves the mouse
    // id at 0, which is not SDL_TOUCH_MOUSEID, so the event counts as a real mouse.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        return e;
    }
    // The absolute position stays at 500, 500 and only the relative motion varies, so a result can
    // come from xrel and yrel alone.
    static SDL_Event drag(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 500;
        e.motion.y = 500;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        return e;
    }
    // Finger positions are fractions of the window with y pointing down, unlike the mouse's window
    // coordinates: 0.25 in the 1000-high window is 250.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Only the scancode is filled in and the key symbol stays 0, so a translation that went by
    // symbol would fail these tests.
    static SDL_Event key(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat ? 1 : 0;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    // The default id 3 is shared with axis() and with the removal event in WheelAndGamepadAxes;
    // they must agree for all of them to speak of the same pad.
    static SDL_Event pad(Uint8 button, bool down, SDL_JoystickID which = 3) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = which;
        e.cbutton.button = button;
        return e;
    }
    static SDL_Event axis(Uint8 a, Sint16 value, SDL_JoystickID which = 3) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = which;
        e.caxis.axis = a;
        e.caxis.value = value;
        return e;
    }

    SdlInput in;
    InputSystem system;
    static inline bool sdlUp_ = false;
    static inline std::string sdlError_;
};

// Picks the events of one type out of the variant list and keeps their order, so that a test can
// count one kind and ignore the rest.
template <class T> std::vector<T> only(const SdlInput::Events& events) {
    std::vector<T> out;
    for (const auto& e : events)
        if (auto* t = std::get_if<T>(&e))
            out.push_back(*t);
    return out;
}

} // namespace

TEST_F(SdlInputTest, MouseIsThePrimaryPointerThroughTheLetterbox) {
    auto out = send({mouse(SDL_MOUSEBUTTONDOWN, 499, 499)});
    auto downs = only<input::PointerDown>(out);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].button, 0);
    // The screen is scaled by 1000 / 1280 = 0.78125 and starts at x 218.75. The middle of pixel
    // 499 gives x = (499.5 - 218.75) / 0.78125 = 359.4 and, with y flipped, 1280 - 499.5 / 0.78125
    // = 640.6, both within the tolerance.
    EXPECT_NEAR(downs[0].position.x, 360.f, 1.f);
    EXPECT_NEAR(downs[0].position.y, 640.f, 1.f);
    apply(out);
    ASSERT_EQ(system.touches().size(), 1u);
    EXPECT_EQ(system.touches()[0].fingerId, 0);
    EXPECT_TRUE(system.buttonDown(0));

    // Up in the window is up on the screen; a drag into a bar stays on the screen's left edge.
    out = send({mouse(SDL_MOUSEMOTION, 499, 100), mouse(SDL_MOUSEMOTION, 20, 100)});
    auto moves = only<input::PointerMove>(out);
    ASSERT_EQ(moves.size(), 2u);
    // Window y 100 lies 128 screen units below the top, so it comes out near 1280 - 128 = 1152.
    // Window x 20 is left of the screen's edge at 218.75 and is clamped to 0, because the press
    // began on the screen.
    EXPECT_GT(moves[0].position.y, 1100.f);
    EXPECT_FLOAT_EQ(moves[1].position.x, 0.f);
    apply(out);
    EXPECT_EQ(system.touches()[0].phase, TouchPhase::Moved);

    apply(send({mouse(SDL_MOUSEBUTTONUP, 20, 100)}));
    EXPECT_TRUE(system.buttonUp(0));
    EXPECT_EQ(system.touches()[0].phase, TouchPhase::Ended);

    // Right and middle buttons are buttons 1 and 2, not touches.
    out = send({mouse(SDL_MOUSEBUTTONDOWN, 400, 400, SDL_BUTTON_RIGHT),
                mouse(SDL_MOUSEBUTTONDOWN, 400, 400, SDL_BUTTON_MIDDLE)});
    downs = only<input::PointerDown>(out);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].button, 1);
    EXPECT_EQ(downs[1].button, 2);
}

TEST_F(SdlInputTest, PressesInTheBarsAndSdlsCopiesOfFingersAreIgnored) {
    // None of the four may produce an event: the press is in the left bar, its release has no
    // press to end, the motion is in the right bar, and a finger at 0.05 lands at window x 50,
    // again in the left bar.
    auto out = send({mouse(SDL_MOUSEBUTTONDOWN, 100, 500), mouse(SDL_MOUSEBUTTONUP, 100, 500),
                     mouse(SDL_MOUSEMOTION, 900, 500), finger(SDL_FINGERDOWN, 1, 0.05f, 0.5f)});
    EXPECT_TRUE(out.empty());

    SDL_Event copy = mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
    copy.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(send({copy}).empty());
}

TEST_F(SdlInputTest, FingersGetTouchZeroFirstThenTheLowestFreeId) {
    apply(send({finger(SDL_FINGERDOWN, 900, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 901, 0.4f, 0.25f)}));
    ASSERT_EQ(system.touches().size(), 2u);
    EXPECT_EQ(system.touches()[0].fingerId, 0);
    EXPECT_EQ(system.touches()[1].fingerId, 1);
    EXPECT_TRUE(system.buttonHeld(0)); // touch 0 drives the pointer, as on a phone
    // 0.25 of the window is 250, and 1280 - 250 / 0.78125 = 960.
    EXPECT_NEAR(system.touches()[1].position.y, 960.f, 1.f);

    // While a finger holds touch 0 the mouse cannot press; a new finger takes the free id 2.
    auto out = send({mouse(SDL_MOUSEBUTTONDOWN, 500, 500), finger(SDL_FINGERDOWN, 902, 0.6f, 0.6f)});
    EXPECT_TRUE(only<input::PointerDown>(out).empty());
    apply(out);
    EXPECT_EQ(system.touches().back().fingerId, 2);

    // Lifting finger 1 frees its id for the next finger.
    apply(send({finger(SDL_FINGERUP, 901, 0.4f, 0.25f)}));
    apply(send({finger(SDL_FINGERDOWN, 903, 0.45f, 0.3f)}));
    std::vector<int> ids;
    for (const Touch& t : system.touches())
        ids.push_back(t.fingerId);
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 1}));

    // While the mouse holds touch 0 a finger starts at 1 or above.
    apply(send({finger(SDL_FINGERUP, 900, 0.5f, 0.5f), finger(SDL_FINGERUP, 902, 0.6f, 0.6f),
                finger(SDL_FINGERUP, 903, 0.45f, 0.3f)}));
    apply(send({mouse(SDL_MOUSEBUTTONDOWN, 500, 500), finger(SDL_FINGERDOWN, 904, 0.5f, 0.7f)}));
    ASSERT_EQ(system.touches().size(), 2u);
    EXPECT_EQ(system.touches()[0].fingerId, 0);
    EXPECT_EQ(system.touches()[1].fingerId, 1);
}

TEST_F(SdlInputTest, KeysByPositionWithRepeatsDroppedAndSharedKeysHeldUntilTheLastRelease) {
    const struct {
        SDL_Scancode sc;
        KeyCode key;
    } table[] = {{SDL_SCANCODE_A, KeyCode::A},
                 {SDL_SCANCODE_Z, KeyCode::Z},
                 {SDL_SCANCODE_0, KeyCode::Alpha0},
                 {SDL_SCANCODE_9, KeyCode::Alpha9},
                 {SDL_SCANCODE_KP_5, KeyCode::Alpha5},
                 {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
                 {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
                 {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
                 {SDL_SCANCODE_F11, KeyCode::F11},
                 {SDL_SCANCODE_RALT, KeyCode::RightAlt},
                 {SDL_SCANCODE_SLASH, KeyCode::Slash}};
    for (const auto& c : table)
        EXPECT_EQ(keyFromScancode(c.sc), c.key) << SDL_GetScancodeName(c.sc);
    EXPECT_FALSE(keyFromScancode(SDL_SCANCODE_CAPSLOCK).has_value());

    // The second event carries the repeat flag, so two SDL events must give a single key down.
    auto out = send({key(SDL_SCANCODE_ESCAPE, true), key(SDL_SCANCODE_ESCAPE, true, true)});
    ASSERT_EQ(out.size(), 1u);
    apply(out);
    EXPECT_TRUE(system.keyDown(KeyCode::Escape));

    // The arrow key and the D-pad both hold Left; it goes up when the second lets go.
    out = send({key(SDL_SCANCODE_LEFT, true), pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
                key(SDL_SCANCODE_LEFT, false)});
    EXPECT_EQ(only<input::KeyDown>(out).size(), 1u);
    EXPECT_TRUE(only<input::KeyUp>(out).empty());
    out = send({pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false)});
    ASSERT_EQ(only<input::KeyUp>(out).size(), 1u);
    EXPECT_EQ(only<input::KeyUp>(out)[0].key, KeyCode::Left);

    // The gamepad's B and its Back button are their own buttons and the back key; either holds it.
    apply(send({key(SDL_SCANCODE_ESCAPE, false)}));
    apply(send({pad(SDL_CONTROLLER_BUTTON_B, true)}));
    EXPECT_TRUE(system.keyDown(KeyCode::GamepadB));
    EXPECT_TRUE(system.keyDown(KeyCode::Escape));
    apply(send({pad(SDL_CONTROLLER_BUTTON_B, false)}));
    EXPECT_TRUE(system.keyUp(KeyCode::Escape));
    apply(send({pad(SDL_CONTROLLER_BUTTON_BACK, true)}));
    EXPECT_TRUE(system.keyDown(KeyCode::GamepadBack));
    EXPECT_TRUE(system.keyDown(KeyCode::Escape));
}

TEST_F(SdlInputTest, WheelAndGamepadAxes) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.f;
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    auto scrolls = only<input::Scroll>(send({wheel, flipped}));
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_FLOAT_EQ(scrolls[0].dy, 1.f);
    EXPECT_FLOAT_EQ(scrolls[1].dy, -1.f);

    // A resting stick inside the dead zone reads 0; up on the stick is +y; full reach is 1.
    auto out = send({axis(SDL_CONTROLLER_AXIS_LEFTX, 3000), axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768)});
    // Axis events come out of endFrame() and not out of handle(). The left stick's 3000 of 32767
    // is about 0.09 and reads 0, which is no change, so one event remains. -32768 / 32767 is
    // slightly beyond 1 and has to be clamped.
    in.endFrame(1.f / 60.f, out);
    auto axes = only<input::Axis>(out);
    ASSERT_EQ(axes.size(), 1u);
    EXPECT_EQ(axes[0].stick, 1);
    EXPECT_FLOAT_EQ(axes[0].value.y, 1.f);

    // A trigger press holds past the press level and lets go only below the release level.
    out = send({axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000), axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 14000)});
    ASSERT_EQ(only<input::KeyDown>(out).size(), 1u);
    EXPECT_EQ(only<input::KeyDown>(out)[0].key, KeyCode::GamepadLeftTrigger);
    EXPECT_TRUE(only<input::KeyUp>(out).empty());
    EXPECT_EQ(only<input::KeyUp>(send({axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 5000)})).size(), 1u);

    // Unplugging lets go of what the pad held.
    send({pad(SDL_CONTROLLER_BUTTON_A, true)});
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    // The trigger was let go above, so button A is the one key left to release. The right stick
    // still stood at 1 and has to return to zero, while the left one never left it and stays
    // silent.
    out = send({removed});
    in.endFrame(1.f / 60.f, out);
    ASSERT_EQ(only<input::KeyUp>(out).size(), 1u);
    EXPECT_EQ(only<input::KeyUp>(out)[0].key, KeyCode::GamepadA);
    ASSERT_EQ(only<input::Axis>(out).size(), 1u);
    EXPECT_EQ(only<input::Axis>(out)[0].value, vec2(0.f));
}

TEST_F(SdlInputTest, ArrowsAndTheLeftStickTiltTheEmulatedAccelerometer) {
    SdlInput::Events out;
    in.endFrame(1.f / 60.f, out);
    apply(out);
    EXPECT_EQ(system.acceleration(), vec3(0.f, -1.f, 0.f)); // upright from the first frame

    apply(send({key(SDL_SCANCODE_RIGHT, true)}));
    // Thirty frames of 1/60 s give the tilt half a second to build up, since it follows the held
    // key over time. The list is cleared in each round so that only this frame's events are
    // pushed.
    for (int i = 0; i < 30; ++i) {
        out.clear();
        in.endFrame(1.f / 60.f, out);
        apply(out);
    }
    EXPECT_GT(system.acceleration().x, 0.5f);
    // The arrow is released as the stick goes up, so the sideways tilt has to fade within the
    // second that follows while the forward tilt grows.
    apply(send({key(SDL_SCANCODE_RIGHT, false), axis(SDL_CONTROLLER_AXIS_LEFTY, -32767)}));
    for (int i = 0; i < 60; ++i) {
        out.clear();
        in.endFrame(1.f / 60.f, out);
        apply(out);
    }
    EXPECT_NEAR(system.acceleration().x, 0.f, 0.01f);
    EXPECT_LT(system.acceleration().z, -0.5f); // stick up: the top leans away
    EXPECT_FLOAT_EQ(system.stick(0).y, 1.f);
}

TEST_F(SdlInputTest, CtrlDragTurnsTheGyroscopeInsteadOfPressing) {
    SdlInput::Events out = send({key(SDL_SCANCODE_LCTRL, true), mouse(SDL_MOUSEBUTTONDOWN, 500, 500),
                                 drag(40, 0), mouse(SDL_MOUSEBUTTONUP, 540, 500)});
    EXPECT_TRUE(only<input::PointerDown>(out).empty());
    EXPECT_TRUE(only<input::PointerMove>(out).empty());
    EXPECT_TRUE(only<input::PointerUp>(out).empty());
    // The button went up before the frame ended, yet the 40 units of drag must still be reported:
    // the turn is gathered in handle() and sent by endFrame().
    in.endFrame(1.f / 60.f, out);
    auto gyro = only<input::Gyro>(out);
    ASSERT_EQ(gyro.size(), 1u);
    EXPECT_LT(gyro[0].rotationRate.y, -1.f); // dragging right turns the device right
    EXPECT_FALSE(in.gyroDragging());
}

TEST_F(SdlInputTest, ReleaseAllLetsGoOfEverythingHeld) {
    apply(send({key(SDL_SCANCODE_W, true), mouse(SDL_MOUSEBUTTONDOWN, 500, 500),
                finger(SDL_FINGERDOWN, 5, 0.5f, 0.2f), pad(SDL_CONTROLLER_BUTTON_Y, true)}));
    ASSERT_EQ(system.touches().size(), 2u);
    SdlInput::Events out;
    // The releases go through the normal event list, so the InputSystem learns of them as it would
    // of real ones. Ended touches stay in its list for that frame, hence still two. The finger at
    // 0.2 sits at 1280 - 200 / 0.78125 = 1024.
    in.releaseAll(out);
    apply(out);
    EXPECT_FALSE(system.keyHeld(KeyCode::W));
    EXPECT_FALSE(system.keyHeld(KeyCode::GamepadY));
    EXPECT_FALSE(system.buttonHeld(0));
    ASSERT_EQ(system.touches().size(), 2u);
    EXPECT_EQ(system.touches()[1].phase, TouchPhase::Canceled);
    EXPECT_NEAR(system.touches()[1].position.y, 1024.f, 1.f); // cancelled where it was
    // Nothing is left to release twice.
    out.clear();
    in.releaseAll(out);
    EXPECT_TRUE(out.empty());
}
