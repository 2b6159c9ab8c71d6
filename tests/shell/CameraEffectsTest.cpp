// The camera shake the blasts and blades share.
#include "shell/CameraEffects.h"

#include "engine/render/Camera.h"
#include "tests/shell/ShellRig.h"

#include <algorithm>

using namespace shell;
using namespace shell::test;

namespace {

// Walks the camera along x at a steady pace, as a follow camera would.
struct Dolly : zen::Behaviour {
    // World space matters because the camera is pitched and yawed: a move along its own x axis
    // would drift in z as well, and the tests predict exactly 0.01 along world x per frame.
    void onUpdate() override { transform().translate(zen::vec3(0.01f, 0.f, 0.f), zen::Space::World); }
};

void shakeToy(zen::Scene& s) {
    zen::SceneObject& cam = s.spawn("ShakeCam");
    cam.add<zen::Camera>().setPerspective(40.f);
    cam.transform().setPosition({1.f, 2.f, -10.f});
    cam.transform().setEulerAngles({20.f, 30.f, 0.f});
    cam.add<Dolly>();
}

class ShakeTest : public ShellTest {
protected:
    // Slot 61 has a camera to shake; slot 62 gets no builder, so a run there has no camera to
    // offer.
    void SetUp() override {
        ShellTest::SetUp();
        toy(61, "61.Shake", shakeToy);
        toy(62, "62.Empty");
    }
};

} // namespace

TEST_F(ShakeTest, AShakeMovesTheCameraRelativelyThenRemovesItself) {
    zen::harness::Run run(options("61.Shake"));
    run.stepFrames(1);
    zen::SceneObject& cam = *run.find("ShakeCam");
    const zen::vec3 start = cam.transform().position();
    const float fov = cam.get<zen::Camera>()->fieldOfView;
    CameraEffects* fx = CameraEffects::ShakeOnce(0.5f, 10.f, zen::vec3(1.f, 1.f, 6.f));
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->destroyAfterPlay);
    float furthest = 0.f, fovSwing = 0.f;
    for (int f = 1; f <= 40; ++f) {
        run.stepFrames(1);
        // Where the dolly alone would have put the camera, for example 0.1 further along x at
        // frame 10. Whatever distance is left over is the shake's own offset.
        const zen::vec3 dollied = start + zen::vec3(0.01f * f, 0.f, 0.f);
        furthest = std::max(furthest, glm::length(cam.transform().position() - dollied));
        fovSwing = std::max(fovSwing, std::abs(cam.get<zen::Camera>()->fieldOfView - fov));
    }
    EXPECT_GT(furthest, 0.02f) << "the camera did not shake";
    EXPECT_LT(furthest, 1.f);
    EXPECT_GT(fovSwing, 0.05f);
    // The camera is asked for the component because fx must not be used once the shake has removed
    // itself.
    EXPECT_EQ(cam.get<CameraEffects>(), nullptr) << "a one-off shake removes itself";
    // Forty steps add up to 0.4. A shake that put back the position saved at its start would miss
    // this by the full 0.4, far over the 0.02 allowed.
    const zen::vec3 dollied = start + zen::vec3(0.01f * 40, 0.f, 0.f);
    EXPECT_LT(glm::length(cam.transform().position() - dollied), 0.02f) << "the dolly's motion was lost";
    EXPECT_NEAR(cam.get<zen::Camera>()->fieldOfView, fov, 0.05f);

    // A shake the scene keeps restarts on Shake() and stays on the camera.
    CameraEffects& kept = cam.add<CameraEffects>();
    kept.Duration = 0.2f;
    kept.Shake();
    run.stepFrames(30);
    EXPECT_EQ(cam.get<CameraEffects>(), &kept);
    // The time counts down, so zero or less means the shake has run out even though its component
    // is still there.
    EXPECT_LE(kept.time, 0.f);
    EXPECT_EQ(kept.Camera.get(), cam.get<zen::Camera>());
}

TEST_F(ShakeTest, AShakeWithoutACameraIsRefused) {
    zen::harness::Run run(options("62.Empty"));
    run.stepFrames(1);
    EXPECT_EQ(CameraEffects::ShakeOnce(0.5f, 0.5f), nullptr);
}

TEST_F(ShakeTest, ReducedMotionRunsTheShakeWithoutMovingTheCamera) {
    zen::harness::RunOptions o = options("61.Shake");
    o.prefAssignments = {"ReducedMotion=i:1"};
    zen::harness::Run run(o);
    run.stepFrames(1);
    zen::SceneObject& cam = *run.find("ShakeCam");
    const zen::vec3 start = cam.transform().position();
    const float fov = cam.get<zen::Camera>()->fieldOfView;
    CameraEffects* fx = CameraEffects::ShakeOnce(0.5f, 10.f, zen::vec3(1.f, 1.f, 6.f));
    ASSERT_NE(fx, nullptr);
    for (int f = 1; f <= 40; ++f) {
        run.stepFrames(1);
        const zen::vec3 dollied = start + zen::vec3(0.01f * f, 0.f, 0.f);
        // The limit is a hundredth of one dolly step, so this fails if the camera shakes and also
        // if reduced motion holds back the dolly for a single frame.
        EXPECT_LT(glm::length(cam.transform().position() - dollied), 1e-4f) << "frame " << f;
        EXPECT_FLOAT_EQ(cam.get<zen::Camera>()->fieldOfView, fov);
    }
    EXPECT_EQ(cam.get<CameraEffects>(), nullptr) << "it still ends, so whoever waits on it can go on";
}
