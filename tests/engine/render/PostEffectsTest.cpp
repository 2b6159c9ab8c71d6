// The full-screen fog and bloom passes: their curves, and what they do to a rendered image at each
// render level (the GL cases skip where this machine cannot make an offscreen context).
#include "engine/render/PostEffects.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/DriversStayLoaded.h"

#include <gtest/gtest.h>

using namespace zen;

namespace {

// Checks the fog and bloom curves as plain functions, then the passes on a rendered scene. The
// fixture builds context, engine, renderer and scene anew for each rendered case. Such a case
// changes the effect settings, draws a frame and compares it with earlier frames or counts the
// passes and hook calls. Settings stay on the component between frames, so the steps inside a case
// build on each other and cannot be reordered freely.
constexpr int kW = 160, kH = 120;

// Two unlit grey cards against a black sky, one near and one far, seen by a camera with effects.
struct PostFixture : ::testing::Test {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<Engine> engine;
    // Both raw pointers are borrowed: the engine owns the renderer and the scene's camera object
    // holds the effects, so neither may be used after the engine is reset.
    RenderSystem* renderer = nullptr;
    PostEffects* fx = nullptr;

    // When this skips, the test body does not run but TearDown still does; it then resets pointers
    // that are null, which does nothing.
    void SetUp() override {
        auto made = OffscreenContext::create(kW, kH);
        if (!made)
            GTEST_SKIP() << "no offscreen GL here: " << made.error().text();
        context = std::move(made.value());
        engine = std::make_unique<Engine>();
        renderer = &engine->addSystem(std::make_unique<RenderSystem>(kW, kH));
        renderer->setOutput(context->output());
        engine->loadSceneNow("Post", 2, [&](Scene& s) {
            SceneObject& cam = s.spawn("Camera");
            cam.add<Camera>().setPerspective(40.f, 0.5f, 100.f).setBackground({0, 0, 0, 1});
            fx = &cam.add<PostEffects>();
            // Two cards share the same grey at depths 4 and 40, so fog is what can tell them
            // apart; the third is white to give bloom something over its threshold.
            const struct {
                glm::vec3 at;
                glm::vec2 size;
                float grey;
            } cards[] = {{{-0.6f, 0.f, 4.f}, {0.8f, 1.2f}, 0.5f},
                         {{-2.f, 10.f, 40.f}, {6.f, 6.f}, 0.5f},
                         {{0.8f, 0.f, 4.f}, {0.5f, 0.5f}, 1.f}};
            for (const auto& c : cards) {
                SceneObject& q = s.spawn("Card");
                q.add<MeshRenderer>().set(primitives::quad(c.size),
                                          Material::unlit({c.grey, c.grey, c.grey, 1.f}));
                q.transform().setPosition(c.at);
            }
        });
    }
    void TearDown() override {
        // The engine goes first, while the context its GL objects belong to still exists.
        engine.reset();
        context.reset();
    }
    // The mean red of a small block round a screen point, from the bottom-left, as 0..255.
    std::vector<uint8_t> frame(int& w, int& h) {
        // Draws before reading, so the settings made just before the call are in the image; w and
        // h are filled in by readPixels.
        engine->frame(1.0 / 60.0);
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(renderer->readPixels(rgba, w, h));
        return rgba;
    }
    float red(const std::vector<uint8_t>& img, int w, glm::vec3 world) {
        // Reads the one pixel under the projected point, with its coordinates cut to whole numbers
        // and rows counted from the bottom. The point has to be in view, as the index is not
        // checked.
        const glm::vec3 sp = Camera::main()->worldToScreenPoint(world);
        return img[(static_cast<size_t>(sp.y) * static_cast<size_t>(w) + static_cast<size_t>(sp.x)) * 4];
    }
};

} // namespace

TEST(PostEffects, FogGrowsWithDistanceBetweenStartAndEnd) {
    FogSettings fog;
    fog.start = 10.f;
    fog.end = 30.f;
    fog.maxAmount = 0.8f;
    // Half way, at 20, the amount is (20 - 10) / (30 - 10) * 0.8 = 0.4; past the end it is held at
    // the maximum.
    const struct {
        float distance, expected;
    } cases[] = {{0.f, 0.f}, {10.f, 0.f}, {20.f, 0.4f}, {30.f, 0.8f}, {500.f, 0.8f}};
    for (const auto& c : cases)
        EXPECT_NEAR(PostEffects::fogAmount(fog, c.distance), c.expected, 1e-5f) << "at " << c.distance;
    fog.end = fog.start; // no span: a wall of fog, not a division by zero
    EXPECT_NEAR(PostEffects::fogAmount(fog, 10.5f), 0.8f, 1e-5f);
}

TEST(PostEffects, TheBrightPassKeepsOnlyWhatIsOverTheThreshold) {
    BloomSettings bloom;
    bloom.threshold = 0.7f;
    bloom.softKnee = 0.1f;
    EXPECT_EQ(PostEffects::brightPass(bloom, vec3(0.5f)), vec3(0.f));
    const vec3 white = PostEffects::brightPass(bloom, vec3(1.f));
    // What is left is the part above the threshold: 1 - 0.7 = 0.3.
    EXPECT_NEAR(white.r, 0.3f, 1e-4f);
    // 0.65 is under the threshold of 0.7 but less than the knee's 0.1 away from it.
    const vec3 knee = PostEffects::brightPass(bloom, vec3(0.65f)); // inside the knee: a little
    EXPECT_GT(knee.r, 0.f);
    EXPECT_LT(knee.r, 0.05f);
    const vec3 warm = PostEffects::brightPass(bloom, {1.f, 0.5f, 0.f}); // the hue is kept
    // Compared as a ratio because the pass dims the colour: green must stay half of red, as it was
    // going in.
    EXPECT_NEAR(warm.g / warm.r, 0.5f, 1e-4f);
}

TEST_F(PostFixture, FogVeilsTheFarCardAndBloomLightsTheDarkAroundABrightOne) {
    renderer->setQuality(RenderQuality::high());
    int w = 0, h = 0;
    // The white card ends at x = 0.8 + 0.25 = 1.05, so this last point is on black sky just beside
    // it.
    const glm::vec3 nearCard(-0.6f, 0.f, 4.f), farCard(-2.f, 10.f, 40.f), beside(1.2f, 0.f, 4.f);
    // The baseline for the comparisons below, drawn before either effect is switched on.
    const std::vector<uint8_t> plain = frame(w, h);
    EXPECT_EQ(fx->passesDrawn(), 0);

    fx->fog.enabled = true;
    fx->fog.color = {1.f, 1.f, 1.f, 1.f};
    // The near card at 4 lies before the start and takes no fog; the far one at depth 40 takes
    // about (40 - 5) / (45 - 5), nearly nine tenths.
    fx->fog.start = 5.f;
    fx->fog.end = 45.f;
    fx->fog.maxAmount = 1.f;
    const std::vector<uint8_t> fogged = frame(w, h);
    EXPECT_EQ(fx->passesDrawn(), 1);
    EXPECT_NEAR(red(fogged, w, nearCard), red(plain, w, nearCard), 3.f) << "the near card is before the fog";
    EXPECT_GT(red(fogged, w, farCard), red(plain, w, farCard) + 40.f) << "the far card is not fogged";
    // The first byte is the red of the bottom-left corner, which is sky; white fog at full amount
    // would make it bright.
    EXPECT_LT(fogged[0], 3) << "the sky (far depth) took fog";
    renderer->setQuality({512, 0}); // no multisampling: the depth is copied from the plain target
    const std::vector<uint8_t> single = frame(w, h);
    EXPECT_NEAR(red(single, w, farCard), red(fogged, w, farCard), 6.f);
    // Back to the quality the plain frame was drawn at, so the bloom comparison differs by the
    // effect alone.
    renderer->setQuality(RenderQuality::high());

    fx->fog.enabled = false;
    fx->bloom.enabled = true;
    fx->bloom.threshold = 0.5f;
    fx->bloom.softKnee = 0.05f;
    fx->bloom.intensity = 1.f;
    const std::vector<uint8_t> bloomed = frame(w, h);
    EXPECT_EQ(fx->passesDrawn(), 1);
    EXPECT_GT(red(bloomed, w, beside), red(plain, w, beside) + 8.f) << "no glow next to the white card";
    EXPECT_NEAR(red(bloomed, w, nearCard), red(plain, w, nearCard), 6.f) << "the grey card glows";

    // The low level draws neither.
    fx->fog.enabled = true;
    // Fog and bloom are both enabled here, so zero passes can only come from the render level.
    renderer->setQuality(RenderQuality::low());
    const std::vector<uint8_t> low = frame(w, h);
    EXPECT_EQ(fx->passesDrawn(), 0);
    (void)low;
}

TEST_F(PostFixture, DisablingGivesTheCameraItsOwnHookBack) {
    Camera* cam = Camera::main();
    // Disabled first so that the counting hook lands in the camera's own slot; enabling again then
    // has to take over a slot that is already in use.
    fx->setEnabled(false);
    int calls = 0;
    cam->onPostImage = [&](const PostImage&) { ++calls; };
    fx->setEnabled(true);
    fx->bloom.enabled = true;
    renderer->setQuality(RenderQuality::high());
    int w = 0, h = 0;
    frame(w, h);
    EXPECT_EQ(calls, 1) << "the hook that was there first still runs";
    EXPECT_EQ(fx->passesDrawn(), 1);
    fx->setEnabled(false);
    frame(w, h);
    // With the effects off the hook is called directly, once more for the second frame.
    EXPECT_EQ(calls, 2);
    // The camera's request for depth must go away along with the effects.
    EXPECT_FALSE(cam->postImageDepth);
}
