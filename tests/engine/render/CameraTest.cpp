/*
 * Checks camera projection, camera choice and render settings against a live Engine. The camera
 * tests share a fixture that spawns one camera on a 720 by 1280 screen; they turn pixels into
 * rays, and the two helpers find which ball a ray meets first, so picking is judged without the
 * engine's own intersection code. The later tests build their own Engine with a RenderSystem, load
 * scenes in turn and look at what survives each load.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace zen;

namespace {

struct Ball {
    const char* name;
    glm::vec3 centre;
    float radius;
};

// Solves t² + 2·half·t + c = 0 for the distance to the ball's near surface. The squared term has
// no factor, so the direction must have unit length. From (0,0,-10) along +z to a ball of radius 1
// at the origin: half = -10, c = 99, disc = 1, t = 9. A ray starting inside a ball counts as a
// miss, because the near root is then negative.
std::optional<float> hit(const Ray& ray, const Ball& b) {
    const glm::vec3 oc = ray.origin - b.centre;
    const float half = glm::dot(oc, ray.direction);
    const float c = glm::dot(oc, oc) - b.radius * b.radius;
    const float disc = half * half - c;
    if (disc < 0.f)
        return std::nullopt;
    const float t = -half - std::sqrt(disc);
    return t >= 0.f ? std::optional<float>(t) : std::nullopt;
}

// Keeps the smallest distance, so the order of the list matters only on an exact tie, where the
// earlier ball stays. The result is the ball's own name pointer, here a string literal, or "none".
const char* firstHit(const Ray& ray, const std::vector<Ball>& balls) {
    const char* best = "none";
    float bestT = 1e30f;
    for (const Ball& b : balls)
        if (auto t = hit(ray, b); t && *t < bestT) {
            bestT = *t;
            best = b.name;
        }
    return best;
}

struct CameraFixture : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;
    void SetUp() override {
        // Set before each test, since the pixel values below, such as the centre at 360,640, hold
        // only for this size.
        Camera::setScreenSize(720, 1280);
        SceneObject& o = engine.activeScene().spawn("Camera");
        camera = &o.add<Camera>();
    }
};

} // namespace

// Balls placed where a 40° portrait camera at the origin sees them: centre, upper right, and one
// straight behind the centre ball that only a correct ray order hides.
TEST_F(CameraFixture, ScreenPointRaysHitTheObjectUnderThePointer) {
    camera->setPerspective(40.f);
    camera->transform().setPosition({0, 0, -10});
    const std::vector<Ball> balls = {{"centre", {0, 0, 0}, 1.f},
                                     {"behind", {0, 0, 6}, 2.f},
                                     {"upperRight", {1.5f, 2.5f, 0}, 0.8f},
                                     {"lowerLeft", {-1.5f, -2.5f, 0}, 0.8f}};
    const struct {
        glm::vec2 screen;
        const char* expected;
    } cases[] = {
        {{360, 640}, "centre"},
        {{360 + 18, 640 - 18}, "centre"},
        {{2, 2}, "none"},
        {{718, 1278}, "none"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(firstHit(camera->screenPointToRay(c.screen), balls), c.expected)
            << "at " << c.screen.x << "," << c.screen.y;
    // The projected centres of the side balls must hit those balls, not a neighbour.
    for (const Ball& b : {balls[2], balls[3]}) {
        const glm::vec3 s = camera->worldToScreenPoint(b.centre);
        EXPECT_STREQ(firstHit(camera->screenPointToRay({s.x, s.y}), balls), b.name);
        EXPECT_GT(s.x, 0.f);
        EXPECT_LT(s.x, 720.f);
    }
    const glm::vec3 ur = camera->worldToScreenPoint(balls[2].centre);
    EXPECT_GT(ur.x, 360.f); // +x is right on screen
    EXPECT_GT(ur.y, 640.f); // +y is up, origin bottom-left
    // z is depth along the view axis, 0 - (-10) = 10, not the straight distance to this off-centre
    // ball, which is about 10.4.
    EXPECT_NEAR(ur.z, 10.f, 1e-4f);
}

TEST_F(CameraFixture, RaysFollowTheCameraRotationAndOrthographicProjection) {
    camera->transform().setPosition({0, 10, 0});
    camera->transform().setEulerAngles({90, 0, 0}); // looking straight down
    camera->setOrthographic(5.f);
    const Ray centre = camera->screenPointToRay({360, 640});
    // A turn of 90 degrees about x takes the forward axis from +z to -y, and up from +y to +z.
    EXPECT_NEAR(glm::length(centre.direction - glm::vec3(0, -1, 0)), 0.f, 1e-5f);
    // Orthographic rays are parallel; the top edge of the screen is 5 units along the camera's up.
    const Ray top = camera->screenPointToRay({360, 1280});
    EXPECT_NEAR(glm::length(top.direction - centre.direction), 0.f, 1e-5f);
    const glm::vec3 up = camera->transform().up();
    // The directions are equal, so the pixel shows only in the origin: 640 pixels above the centre
    // must move it 5 units, or 128 pixels per unit.
    EXPECT_NEAR(glm::dot(top.origin - centre.origin, up), 5.f, 1e-4f);
}

TEST_F(CameraFixture, WorldAndScreenPointsRoundTrip) {
    const struct {
        bool ortho;
        glm::vec4 rect;
        glm::vec3 position, euler;
    } cameras[] = {
        {false, {0, 0, 1, 1}, {0, 3, -8}, {20, 0, 0}},
        {false, {0.5f, 0.25f, 0.5f, 0.5f}, {2, 1, -5}, {10, -30, 5}},
        {true, {0, 0, 1, 1}, {0, 0, -10}, {0, 0, 0}},
        {true, {0.1f, 0.1f, 0.8f, 0.3f}, {1, 8, 1}, {80, 45, 0}},
    };
    const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -0.5f, 2}, {-2, 1, 0.5f}};
    for (const auto& c : cameras) {
        // One camera serves all the cases, so each sets projection, rect, position and angles
        // afresh and nothing carries over from the case before.
        camera->orthographic = c.ortho;
        camera->rect = c.rect;
        camera->transform().setPosition(c.position);
        camera->transform().setEulerAngles(c.euler);
        for (glm::vec3 p : points) {
            const glm::vec3 s = camera->worldToScreenPoint(p);
            // s goes back whole: its z holds the depth, without which a pixel fixes only a line
            // and not a point.
            const glm::vec3 back = camera->screenToWorldPoint(s);
            EXPECT_NEAR(glm::length(back - p), 0.f, 1e-3f) << "ortho " << c.ortho << " rect x " << c.rect.x;
            const glm::vec3 v = camera->worldToViewportPoint(p);
            EXPECT_NEAR(glm::length(camera->viewportToWorldPoint(v) - p), 0.f, 1e-3f);
            // A ray through the point's pixel passes through the point.
            const Ray r = camera->screenPointToRay({s.x, s.y});
            const glm::vec3 toP = p - r.origin;
            // Taking away the part of toP along the unit direction leaves the perpendicular
            // offset, whose length is the point's distance from the ray's line.
            EXPECT_NEAR(glm::length(toP - r.direction * glm::dot(toP, r.direction)), 0.f, 2e-3f);
        }
    }
}

TEST_F(CameraFixture, MainPrefersTheTaggedCamera) {
    SceneObject& other = engine.activeScene().spawn("Other");
    Camera& second = other.add<Camera>();
    second.depth = -5.f;
    EXPECT_EQ(Camera::main(), &second); // lowest depth
    // The tag outranks depth: second still has the lower depth but is no longer chosen.
    camera->object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera);
    // A disabled camera is passed over even when tagged, so the choice falls back to depth.
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
}

TEST(RenderSettingsLife, ASceneChangeRestoresTheDefaultLook) {
    Engine engine;
    engine.addSystem(std::make_unique<RenderSystem>(180, 320));
    const float defaultReach = RenderSettings{}.shadowDistance;
    engine.loadSceneNow("Cube", 6, [](Scene&) { RenderSettings::current().shadowDistance = 30.f; });
    EXPECT_EQ(RenderSettings::current().shadowDistance, 30.f);
    // The empty callback sets nothing, so the default can come back only from the scene change
    // itself.
    engine.loadSceneNow("Next", 7, [](Scene&) {});
    EXPECT_EQ(RenderSettings::current().shadowDistance, defaultReach);
}

// The device's level is not a scene's look: the renderer draws at it through every scene change,
// until something pins a level of its own.
TEST(RenderSettingsLife, TheRendererDrawsAtTheDeviceLevelThroughSceneChanges) {
    Engine engine;
    RenderSystem& renderer = engine.addSystem(std::make_unique<RenderSystem>(180, 320));
    const struct {
        int level;
        int msaa;
        bool perVertex;
    } cases[] = {{QualitySettings::kLow, RenderQuality::low().msaaSamples, true},
                 {QualitySettings::kHigh, RenderQuality::high().msaaSamples, false}};
    for (const auto& c : cases) {
        engine.loadSceneNow("Splash", 0, [&c](Scene&) { QualitySettings::level = c.level; });
        // A second load that leaves the level alone shows that it outlives the scene that set it.
        engine.loadSceneNow("Toy", 17, [](Scene&) {});
        EXPECT_EQ(QualitySettings::level, c.level);
        EXPECT_EQ(renderer.quality().msaaSamples, c.msaa) << c.level;
        EXPECT_EQ(renderer.quality().vertexLighting, c.perVertex) << c.level;
    }
    // The loop ended on kHigh, so per-vertex lighting here can come only from the pinned level,
    // and its loss after followDeviceLevel shows the device's level is back in force.
    renderer.setQuality(RenderQuality::low());
    EXPECT_TRUE(renderer.quality().vertexLighting) << "a pinned level wins over the device's";
    renderer.followDeviceLevel();
    EXPECT_FALSE(renderer.quality().vertexLighting);
    // The level is static and outlives this Engine, so it is put back for later tests. The EXPECT
    // checks above don't end the test on failure, so this line is still reached.
    QualitySettings::reset();
}
