// The cube rotator toy run headless: what each tap does, the switch lock and the unlock keys.
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "games/cube/CubeRotate.h"
#include "games/cube/CubeScenes.h"
#include "tests/toys/ToyRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace games::cube {
namespace {

using namespace zen;

class CubeRotator : public toys::test::ToyRig {
protected:
    // The call has to be qualified: inside the class the plain name finds this override, which
    // would then call itself without end.
    void registerScenes() override { games::cube::registerScenes(); }
    void start(std::vector<std::string> prefs = {}) { ToyRig::start("7.CubeRotator", std::move(prefs)); }
    CubeRotate& toy() { return *run_->find("CubeRotate")->get<CubeRotate>(); }
    SceneObject& part(const char* name) { return *run_->engine().find(name); }
    SelectableDial& dial() { return *toy().L; }

    // Aims at where the part is on the screen at this moment, so a part that is still moving may
    // be missed. Press and release are handled in separate frames, which makes one tap last two
    // frames; the timing in the switch test counts on that.
    void tap(const char* name) {
        const vec2 at(Camera::main()->worldToScreenPoint(part(name).transform().position()));
        InputSystem& in = *run_->engine().system<InputSystem>();
        in.push(input::PointerMove{at});
        in.push(input::PointerDown{at, 0});
        run_->stepFrames(1);
        in.push(input::PointerUp{0});
        run_->stepFrames(1);
    }

    // A finger pressed at `from` and slid by `by` in `steps` moves, then lifted.
    void drag(vec2 from, vec2 by, int steps) {
        InputSystem& in = *run_->engine().system<InputSystem>();
        in.push(input::PointerMove{from});
        in.push(input::PointerDown{from, 0});
        run_->stepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            // Each position is worked out from the start point and not added to the last one, so
            // the final move lands on from + by whatever the number of steps. With by = 100 and 5
            // steps the moves are at 20, 40, 60, 80 and 100 pixels.
            in.push(input::PointerMove{from + by * (float(i) / float(steps))});
            run_->stepFrames(1);
        }
        in.push(input::PointerUp{0});
        run_->stepFrames(1);
    }
    vec2 screenOf(const char* name) { return ToyRig::screenOf(part(name)); }
};

TEST_F(CubeRotator, EachPushButtonPlaysItsOwnAnimationState) {
    start();
    const struct {
        const char* name;
        const char* state;
    } cases[] = {{"1", "CubeRotateButton"},
                 {"2", "cubeRotateButton2"},
                 {"3", "CubeRotateButton3"},
                 {"4", "CubeRotateButton4"},
                 {"5", "CubeRotateButton5"}};
    for (const auto& c : cases) {
        tap(c.name);
        ButtonAnimation* a = part(c.name).get<ButtonAnimation>();
        EXPECT_EQ(a->lastState(), c.state) << c.name;
        // A count of 1 right after the button's own tap also shows that the earlier taps on its
        // neighbours did not play it.
        EXPECT_EQ(a->plays(), 1) << c.name;
    }
}

TEST_F(CubeRotator, TiltArrowsTipTheDial) {
    start();
    const struct {
        const char* name;
        vec3 tilt;
    } cases[] = {{"Right", {15.f, 0.f, 0.f}},
                 {"Left", {0.f, 0.f, -15.f}},
                 {"RightBottom", {0.f, 0.f, 15.f}},
                 {"LeftBottom", {-15.f, 0.f, 0.f}}};
    for (const auto& c : cases) {
        // Brings the tilt back to zero, so each expected value is the effect of one arrow alone
        // and not a sum with the arrow before it.
        toy().ResetRotation();
        run_->stepFrames(60); // let the cube settle back so the arrow sits where it was
        tap(c.name);
        EXPECT_EQ(dial().tilt, c.tilt) << c.name;
    }
}

TEST_F(CubeRotator, DraggingTheCubeTurnsItAndAGearTurnsAlone) {
    start();
    SelectableDial& gear = *toy().Gears[0];
    const quat before = part("CubeDial").transform().rotation();
    // Starts 40 pixels away from the cube's centre and slides 100 pixels right. At 0.45 degrees
    // per pixel that is 45 degrees, negative for a move to the right.
    drag(screenOf("Cube") + vec2(0.f, 40.f), {100.f, 0.f}, 5);
    EXPECT_NEAR(dial().angle(), -45.f, 0.01f) << "0.45 degrees per pixel, right turns the near side right";
    EXPECT_EQ(gear.angle(), 0.f);
    // angle() has its new value as soon as the drag ends, but the transform is given 60 frames to
    // catch up. angleBetween has no sign, so this part checks the size of the turn and not its
    // direction.
    run_->stepFrames(60);
    EXPECT_NEAR(angleBetween(part("CubeDial").transform().rotation(), before), 45.f, 0.5f)
        << "the cube shows it";

    // The gear turns faster than the cube: 30 pixels to the left give 36 degrees, or 1.2 degrees
    // per pixel, and a move to the left counts as positive.
    drag(screenOf("Gear1"), {-30.f, 0.f}, 3);
    EXPECT_NEAR(gear.angle(), 36.f, 0.01f) << "the gear under the finger turns";
    EXPECT_NEAR(dial().angle(), -45.f, 0.01f) << "and the cube it sits on does not";
    EXPECT_FALSE(dial().fingerHeld());
    EXPECT_FALSE(gear.fingerHeld());
}

// The switch is two objects of which one is shown at a time. The tap that hides one shows the
// other, so without the lock the same or a very quick second tap could flip it straight back.
TEST_F(CubeRotator, TheSwitchFlipsOnceForTwoQuickTaps) {
    start();
    ASSERT_TRUE(toy().SwitchOff->activeSelf());
    tap("flip_switch_Off");
    EXPECT_TRUE(toy().SwitchOn->activeSelf()) << "one tap shows the on switch";
    EXPECT_FALSE(toy().SwitchOff->activeSelf()) << "and the same tap did not flip it back";
    tap("flip_switch_On"); // within 0.1 s: locked
    EXPECT_TRUE(toy().SwitchOn->activeSelf());
    // Thirty frames outlast the 0.1 s lock, so the next tap counts again.
    run_->stepFrames(30);
    tap("flip_switch_On");
    EXPECT_TRUE(toy().SwitchOff->activeSelf());
    EXPECT_FALSE(toy().SwitchOn->activeSelf());
}

TEST_F(CubeRotator, WithTapsOffOnlyTheBoundOperationsWork) {
    start();
    // The flag stops taps but not direct calls. The two taps must leave no trace, while the
    // methods called from here on still have to work.
    toy().interactable = false;
    tap("3");
    tap("Right");
    EXPECT_EQ(part("3").get<ButtonAnimation>()->plays(), 0);
    EXPECT_EQ(dial().tilt, vec3(0.f));
    // Each call sets its own axis and leaves the others alone, so the two together give (-12, 0,
    // 7).
    toy().ChangeXValue(-12.f);
    toy().ChangeZValue(7.f);
    EXPECT_EQ(dial().tilt, vec3(-12.f, 0.f, 7.f));
    // Turns the gear away from zero first; otherwise the zero after ResetAngle would prove
    // nothing.
    toy().Gears[0]->setAngle(80.f);
    toy().ResetAngle();
    EXPECT_EQ(toy().Gears[0]->angle(), 0.f);
    toy().ResetRotation();
    EXPECT_EQ(dial().tilt, vec3(0.f));
    toy().MeshColliderOff(false);
    for (const auto& c : toy().AllButtons)
        EXPECT_FALSE(c->enabled());
    toy().FalseAllCollider();
    EXPECT_TRUE(toy().TiltButtons[0]->enabled()) << "the arrows go off only after 0.1 s";
    // Ten frames are enough to get past the 0.1 s delay of FalseAllCollider.
    run_->stepFrames(10);
    for (const auto& c : toy().TiltButtons)
        EXPECT_FALSE(c->enabled());
    auto mat = Material::silicone(vec4(0.2f, 0.9f, 0.4f, 1.f));
    toy().ColorsApply(mat);
    for (const auto& b : toy().buttons)
        EXPECT_EQ(b->material, mat);
    toy().ApplyMaterial(mat);
    EXPECT_EQ(toy().cube->material, mat);
}

TEST_F(CubeRotator, OnlyVariantsWhoseKeyHoldsOneAreUnlocked) {
    // Only the value 1 under the "i" tag unlocks. Variant 1 has no entry at all, variant 3 holds
    // 2, and variant 4 holds 1 under the "s" tag, so those three stay locked.
    start({"CubeRotator2unlock=i:1", "CubeRotator3unlock=i:2", "CubeRotator4unlock=s:1"});
    const struct {
        Ref<SceneObject> overlay;
        Ref<Button> button;
        bool unlocked;
    } cases[] = {{toy().Ads1, toy().Button1, false},
                 {toy().Ads2, toy().Button2, true},
                 {toy().Ads3, toy().Button3, false},
                 {toy().Ads4, toy().Button4, false}};
    int i = 1;
    for (const auto& c : cases) {
        // The overlay and the button work in opposite ways: a locked variant shows its overlay and
        // has a button that does not respond.
        EXPECT_EQ(c.overlay->activeSelf(), !c.unlocked) << "variant " << i;
        EXPECT_EQ(c.button->interactable, c.unlocked) << "variant " << i;
        ++i;
    }
}

} // namespace
} // namespace games::cube
