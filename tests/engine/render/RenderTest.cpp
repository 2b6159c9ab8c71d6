// Offscreen rendering through EGL; every case skips when this machine cannot make a GL context.
#include "engine/core/Engine.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/DriversStayLoaded.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

using namespace zen;

namespace {

// Renders small scenes offscreen and judges them by single pixels, many of them found by
// projecting a world point through the camera, and by the renderer's frame statistics. The fixture
// makes a context, an engine and a renderer for each case; the case then loads a scene or adds an
// overlay, and frame() runs the engine before it reads the output back. Overlays are registered by
// pointer, so a case can edit its list in place between frames. The harness case goes without the
// fixture and checks the PNG that a headless run writes.
constexpr int kW = 160, kH = 284;

// Held as int so that a failure message prints numbers; a uint8_t would be streamed as a
// character.
struct Pixel {
    int r, g, b;
};

struct Image {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    [[nodiscard]] Pixel at(int x, int y) const { // bottom-left origin
        // Rows are packed without padding: in an image 160 wide, (2, 1) starts at byte (160 + 2) *
        // 4 = 648. The coordinates are not checked, so they have to lie inside the image.
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

struct OffscreenFixture : ::testing::Test {
    // Declared before the engine because members are destroyed in reverse order, which keeps the
    // context alive longest even without TearDown.
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<Engine> engine;
    // Borrowed from the engine, which owns the system; it dangles once the engine is reset.
    RenderSystem* renderer = nullptr;

    void SetUp() override {
        auto made = OffscreenContext::create(kW, kH);
        if (!made)
            GTEST_SKIP() << "no offscreen GL here: " << made.error().text();
        context = std::move(made.value());
        engine = std::make_unique<Engine>();
        renderer = &engine->addSystem(std::make_unique<RenderSystem>(kW, kH));
        renderer->setOutput(context->output());
        // The second value is the multisample count. With none, flat colours keep hard edges and
        // can be compared exactly; cases that need another quality set it themselves.
        renderer->setQuality({512, 0});
    }
    void TearDown() override {
        engine.reset(); // meshes and components go before the context
        context.reset();
    }
    Image frame() {
        // The engine has to run first, since readPixels only returns what was drawn. Each call
        // also advances the scene by a sixtieth of a second.
        engine->frame(1.0 / 60.0);
        Image img;
        // A failed read marks the test as failed but does not stop it, so callers that index the
        // image rely on this succeeding.
        EXPECT_TRUE(renderer->readPixels(img.rgba, img.w, img.h));
        return img;
    }
};

// The key light comes from the left so the ball's shadow falls on open ground the camera sees.
void buildToyScene(Scene& scene) {
    SceneObject& cam = scene.spawn("Camera");
    cam.add<Camera>().setPerspective(40.f).setBackgroundGradient(colorFromHex("#EAF4FB"),
                                                                 colorFromHex("#D6E8F7"));
    cam.transform().setPosition({0, 4.5f, -9});
    cam.transform().setEulerAngles({24, 0, 0});
    SceneObject& sun = scene.spawn("Sun");
    Light& light = sun.add<Light>();
    light.shadows = true;
    // Along (1, -1, 0) the light moves one unit in +x for each unit it falls, so a point at height
    // h casts its shadow h further along x.
    sun.transform().setRotation(lookRotation(glm::vec3(1.f, -1.f, 0.f)));
    scene.spawn("Ground").add<MeshRenderer>().set(primitives::plane({30, 30}),
                                                  Material::silicone(colorFromHex("#F6E3D3")));
    // Each toy is placed at half its height, so it stands on the ground at y = 0. Other cases rely
    // on there being four of them and on the name "Ball".
    const struct {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        const char* color;
        glm::vec3 at;
    } toys[] = {
        {"Ball", primitives::sphere(0.8f), "#FF8FAB", {-1.6f, 0.8f, 0.5f}},
        {"Box", primitives::roundedBox({1.4f, 1.4f, 1.4f}, 0.3f), "#7CC8F8", {1.3f, 0.7f, 0.2f}},
        {"Ring", primitives::torus(0.6f, 0.22f), "#FFE16B", {0.f, 0.22f, -1.6f}},
        {"Cone", primitives::cone(0.5f, 1.2f), "#8FE3A0", {0.3f, 0.6f, 2.0f}},
    };
    for (const auto& t : toys) {
        SceneObject& o = scene.spawn(t.name);
        o.add<MeshRenderer>().set(t.mesh, Material::silicone(colorFromHex(t.color)));
        o.transform().setPosition(t.at);
    }
}

} // namespace

TEST_F(OffscreenFixture, ToySceneRendersShadedWithAShadow) {
    engine->loadSceneNow("Toys", 2, buildToyScene);
    const Image img = frame();
    ASSERT_EQ(img.w, kW);
    ASSERT_EQ(img.h, kH);
    std::set<int> colours;
    for (int y = 0; y < img.h; y += 2)
        for (int x = 0; x < img.w; x += 2) {
            const Pixel p = img.at(x, y);
            // Keeps the upper five bits of each channel, so tiny differences do not count as new
            // colours: (255, 143, 171) becomes 31, 17, 21, packed as 32309.
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    EXPECT_GT(colours.size(), 50u) << "a blank or flat image";

    // The ball's centre pixel is pink (red dominant), and it is lit: not near black.
    Camera* cam = Camera::main();
    // The lines below follow this pointer, so a missing camera ends the test here.
    ASSERT_NE(cam, nullptr);
    // The centre of a sphere projects inside its outline, so this pixel shows the front of the
    // ball.
    const glm::vec3 ball = cam->worldToScreenPoint({-1.6f, 0.8f, 0.5f});
    const Pixel pb = img.at(int(ball.x), int(ball.y));
    EXPECT_GT(pb.r, pb.b + 20);
    EXPECT_GT(pb.r, 120);

    // Shadow: the ground where the ball's shadow falls is darker than open ground.
    const glm::vec3 open = cam->worldToScreenPoint({-1.6f, 0.f, -2.5f});
    // The ball's centre is 0.8 up, so its shadow is centred at x = -1.6 + 0.8 = -0.8, and -0.7 is
    // well inside it.
    const glm::vec3 shaded = cam->worldToScreenPoint({-0.7f, 0.f, 0.5f});
    const Pixel po = img.at(int(open.x), int(open.y)), ps = img.at(int(shaded.x), int(shaded.y));
    // The margin of 40 is on the sum of three channels, so slight shading differences do not pass
    // for a shadow.
    EXPECT_LT(ps.r + ps.g + ps.b + 40, po.r + po.g + po.b)
        << "open " << po.r << "," << po.g << "," << po.b << " shaded " << ps.r << "," << ps.g << "," << ps.b;

    const RenderFrameStats& stats = renderer->frameStats();
    // Four toys and the ground need at least five draws.
    EXPECT_GE(stats.drawCalls, 5);
    EXPECT_EQ(stats.shadowDrawCalls, 4) << "every toy casts; the ground, with nothing under it, does not";
    EXPECT_GT(stats.triangles, 1000);
    // Writes a picture to look at only when the variable gives a path.
    if (const char* out = std::getenv("ZEN_RENDER_TEST_PNG")) {
        EXPECT_TRUE(renderer->saveScreenshot(out).ok());
    }
}

TEST_F(OffscreenFixture, AFlatCasterShadowsWhatLiesBehindItAsTheLightTravels) {
    engine->loadSceneNow("Shelf", 2, [](Scene& s) {
        SceneObject& cam = s.spawn("Camera");
        cam.add<Camera>().setPerspective(40.f);
        cam.transform().setPosition({0, 4.5f, -9});
        cam.transform().setEulerAngles({24, 0, 0});
        SceneObject& sun = s.spawn("Sun");
        sun.add<Light>().shadows = true;
        sun.transform().setRotation(lookRotation(glm::vec3(1.f, -1.f, 0.f)));
        s.spawn("Ground").add<MeshRenderer>().set(primitives::plane({30, 30}),
                                                  Material::silicone(colorFromHex("#F6E3D3")));
        SceneObject& shelf = s.spawn("Shelf");
        // A plane has no thickness, so this caster has no underside or sides to help fill the
        // shadow map.
        shelf.add<MeshRenderer>().set(primitives::plane({2, 2}), Material::silicone(colorFromHex("#7CC8F8")));
        shelf.transform().setPosition({0.f, 1.5f, 0.f});
    });
    const Image img = frame();
    EXPECT_EQ(renderer->frameStats().shadowDrawCalls, 1) << "the shelf casts, the ground under it does not";
    // The light travels +x and down, so the shelf's shadow lands 1.5 m along x on the ground.
    Camera* cam = Camera::main();
    // The middle of a shadow that spans x 0.5 to 2.5. The view ray to it passes the shelf's height
    // at z = -3, in front of the shelf, so the ground is not hidden.
    const glm::vec3 shaded = cam->worldToScreenPoint({1.5f, 0.f, 0.f});
    const glm::vec3 open = cam->worldToScreenPoint({-1.2f, 0.f, -2.f});
    const Pixel ps = img.at(int(shaded.x), int(shaded.y)), po = img.at(int(open.x), int(open.y));
    EXPECT_LT(ps.r + ps.g + ps.b + 40, po.r + po.g + po.b);
}

TEST_F(OffscreenFixture, DrawListColoursLandOnTheirPixelsInsideTheClip) {
    engine->loadSceneNow("Empty", 2, [](Scene& s) {
        // Black, so the expected colours below are those of the rectangles alone.
        s.spawn("Camera").add<Camera>().setBackground({0, 0, 0, 1});
    });
    DrawList2D list;
    auto rect = [&](glm::vec2 lo, glm::vec2 hi, glm::vec4 c, glm::vec4 clip) {
        // Indices count from the start of the whole list, so each rectangle adds its own first
        // vertex. The second one has base 4 and its indices begin at position 6.
        const uint32_t base = static_cast<uint32_t>(list.vertices.size());
        list.vertices.push_back({{lo.x, lo.y}, {0, 0}, c});
        list.vertices.push_back({{hi.x, lo.y}, {1, 0}, c});
        list.vertices.push_back({{hi.x, hi.y}, {1, 1}, c});
        list.vertices.push_back({{lo.x, hi.y}, {0, 1}, c});
        const uint32_t first = static_cast<uint32_t>(list.indices.size());
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back({nullptr, first, 6, clip});
    };
    // A clip is min x, min y, max x, max y; these bounds lie far outside the screen, so nothing is
    // cut.
    const glm::vec4 noClip{-1e9f, -1e9f, 1e9f, 1e9f};
    rect({10, 10}, {30, 40}, {1, 0, 0, 1}, noClip);                   // red, bottom-left
    rect({100, 200}, {150, 280}, {0, 1, 0, 1}, {100, 200, 120, 280}); // green, clipped to x < 120
    rect({60, 100}, {80, 120}, {1, 1, 1, 0.5f}, noClip);              // half white over black
    Texture2DData tex;
    tex.width = tex.height = 2;
    tex.rgba = {0,   0,   255, 255, 0,   0,   255, 255,
                255, 255, 0,   255, 255, 255, 0,   255}; // blue bottom row, yellow top
    // Without filtering the two rows meet in a hard edge at y = 40, so the samples at 25 and 55
    // are pure blue and pure yellow.
    tex.linearFilter = false;
    rect({120, 20}, {140, 60}, {1, 1, 1, 1}, noClip);
    // The helper pushes a command without a texture, so it is set on the command just added. The
    // command keeps a pointer, so the texture has to outlive the frames that draw it.
    list.commands.back().texture = &tex;
    renderer->addOverlay(&list);
    const Image img = frame();
    // (130, 240) lies inside the green rectangle but right of its clip edge at 120, so it stays
    // black. Half white over black gives 0.5 * 255, about 128.
    const struct {
        int x, y;
        Pixel expected;
    } cases[] = {
        {20, 25, {255, 0, 0}},      {5, 5, {0, 0, 0}},      {110, 240, {0, 255, 0}},  {130, 240, {0, 0, 0}},
        {70, 110, {128, 128, 128}}, {130, 25, {0, 0, 255}}, {130, 55, {255, 255, 0}},
    };
    for (const auto& c : cases) {
        const Pixel p = img.at(c.x, c.y);
        EXPECT_NEAR(p.r, c.expected.r, 2) << c.x << "," << c.y;
        EXPECT_NEAR(p.g, c.expected.g, 2) << c.x << "," << c.y;
        EXPECT_NEAR(p.b, c.expected.b, 2) << c.x << "," << c.y;
    }
    // A command whose indices run past the vertices is skipped, not drawn from garbage.
    list.indices.push_back(999);
    list.indices.push_back(999);
    list.indices.push_back(999);
    // Four rectangles make 16 vertices, so 999 is out of range. The command starts at the first of
    // the three new indices: 27 - 3 = 24.
    list.commands.push_back({nullptr, static_cast<uint32_t>(list.indices.size() - 3), 3, noClip});
    const Image again = frame();
    // The bad command must not take the sound ones in the same list down with it.
    EXPECT_EQ(again.at(20, 25).r, 255);
    renderer->removeOverlay(&list);
    // Without the overlay the pixel falls back to the camera's black.
    EXPECT_EQ(frame().at(20, 25).r, 0);
}

TEST_F(OffscreenFixture, ScreenshotPngHasItsTopRowFirst) {
    engine->loadSceneNow("Empty", 2, [](Scene& s) {
        s.spawn("Camera").add<Camera>().setBackground({0, 0, 0, 1});
    });
    DrawList2D list;
    const glm::vec4 red{1, 0, 0, 1};
    // A 10 by 10 square against the top-left corner, in coordinates whose y grows upwards. Without
    // a texture the texture coordinates have no part, so they stay zero.
    list.vertices = {{{0, kH - 10.f}, {0, 0}, red},
                     {{10, kH - 10.f}, {0, 0}, red},
                     {{10, kH}, {0, 0}, red},
                     {{0, kH}, {0, 0}, red}};
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back({nullptr, 0, 6});
    renderer->addOverlay(&list);
    engine->frame(1.0 / 60.0);
    const std::string path = (std::filesystem::temp_directory_path() / "zen_render_flip.png").string();
    ASSERT_TRUE(renderer->saveScreenshot(path).ok());
    int w = 0, h = 0, n = 0;
    // This setting lasts between loads in stb_image; it is set to off so the rows arrive in the
    // order the file has them.
    stbi_set_flip_vertically_on_load_thread(0);
    // The final 4 asks for four channels whatever the file holds, so the indexing below can count
    // four bytes a pixel.
    uint8_t* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    EXPECT_EQ(px[0], 255); // the file's first pixel is the screen's top-left
    EXPECT_EQ(px[1], 0);
    // Row h - 1 is the last in the file, so its first pixel is the screen's bottom-left.
    EXPECT_EQ(px[(static_cast<size_t>(h - 1) * w) * 4], 0); // bottom-left stays background
    stbi_image_free(px);
    std::filesystem::remove(path);
    // Both calls must come back with an error: a folder that is not there, and then three bytes
    // where a 1 by 1 image needs four.
    EXPECT_FALSE(writePng("/nonexistent-dir/x.png", {0, 0, 0, 255}, 1, 1).ok());
    EXPECT_FALSE(writePng(path, {0, 0, 0}, 1, 1).ok()); // too few bytes
}

TEST_F(OffscreenFixture, ViewportRectsAndCullingMasksSplitTheScreen) {
    engine->loadSceneNow("Split", 2, [](Scene& s) {
        SceneObject& left = s.spawn("Left");
        Camera& a = left.add<Camera>().setBackground({1, 0, 0, 1});
        // The rect is x, y, width and height as fractions of the output: here the left half, and
        // below the right half.
        a.rect = {0, 0, 0.5f, 1};
        // One bit for each layer: bit 0 includes the box, while the other camera's bit 3 leaves it
        // out.
        a.cullingMask = 1u << 0;
        SceneObject& right = s.spawn("Right");
        Camera& b = right.add<Camera>().setBackground({0, 0, 1, 1});
        b.rect = {0.5f, 0, 0.5f, 1};
        b.cullingMask = 1u << 3;
        // Both cameras look from the same place, so without the mask the box would stand in the
        // middle of both halves.
        for (auto* cam : {&left, &right})
            cam->transform().setPosition({0, 0, -5});
        SceneObject& box = s.spawn("Box"); // layer 0: only the left camera sees it
        box.add<MeshRenderer>().set(primitives::cube({1, 1, 1}), Material::unlit({0, 1, 0, 1}));
    });
    const Image img = frame();
    // A quarter and three quarters across are the middles of the two views; (2, 2) is a corner of
    // the left view that the box does not reach.
    const Pixel lc = img.at(kW / 4, kH / 2), le = img.at(2, 2), rc = img.at(3 * kW / 4, kH / 2);
    EXPECT_EQ(lc.g, 255); // box in the left view
    EXPECT_EQ(le.r, 255); // left background
    EXPECT_EQ(rc.b, 255); // right view: background only, the box is culled by the mask
    EXPECT_EQ(rc.g, 0);
}

TEST(HarnessScreenshot, HeadlessRunWritesThePngOffscreen) {
    // This context is a temporary that only finds out whether one can be made; it is gone before
    // the run starts.
    if (!OffscreenContext::create(8, 8))
        GTEST_SKIP() << "no offscreen GL here";
    SceneCatalogue::registerScene(60, "RenderTestToys", buildToyScene);
    const std::string path = (std::filesystem::temp_directory_path() / "zen_harness_shot.png").string();
    // Clears away a file from an earlier run, which could otherwise pass for this one's.
    std::filesystem::remove(path);
    harness::RunOptions options;
    options.scene = "RenderTestToys";
    options.frames = 2;
    options.width = 90;
    options.height = 160;
    options.screenshotPath = path;
    harness::Run run(options);
    // Scene lookup and set-up problems show here, before a frame is run.
    ASSERT_TRUE(run.ok()) << run.error()->text();
    run.runToEnd();
    EXPECT_EQ(run.finish(), 0);
    int w = 0, h = 0, n = 0;
    // Reads the size without decoding the pixels, which is enough to tell that the run used the
    // width and height from its options.
    ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &n));
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 160);
    std::filesystem::remove(path);
}

TEST_F(OffscreenFixture, SpritesLinesAndMorphsDrawWhereTheyAre) {
    // Taken out of the loading callback so the second half can change them; the scene keeps owning
    // both.
    SpriteRenderer* sprite = nullptr;
    MeshRenderer* morphing = nullptr;
    engine->loadSceneNow("Flat", 2, [&](Scene& s) {
        SceneObject& cam = s.spawn("Camera");
        cam.add<Camera>().setOrthographic(5.f).setBackground({0, 0, 0, 1});
        cam.transform().setPosition({0, 0, -10});
        SceneObject& spr = s.spawn("Sprite");
        sprite = &spr.add<SpriteRenderer>();
        sprite->color = {1, 0, 0, 1};
        sprite->size = {1, 1};
        spr.transform().setPosition({-1.5f, 2.f, 0});
        SceneObject& line = s.spawn("Line");
        LineRenderer& l = line.add<LineRenderer>();
        l.points = {{-2, -3, 0}, {2, -3, 0}};
        // 0.4 wide means 0.2 to each side of y = -3, so the sample at -3.4 below is clear of the
        // line.
        l.startWidth = l.endWidth = 0.4f;
        l.startColor = l.endColor = {0, 1, 0, 1};
        // A quad whose one morph target slides it 1.5 units right.
        auto quad = primitives::quad({1, 1});
        // One offset for each of the quad's four vertices. At weight 1 the quad's centre moves
        // from x = 0.5 to 2.
        quad->morphTargets.push_back({"slide", std::vector<glm::vec3>(4, glm::vec3(1.5f, 0, 0)), {}});
        SceneObject& q = s.spawn("Quad");
        morphing = &q.add<MeshRenderer>();
        morphing->set(quad, Material::unlit({0, 0, 1, 1}));
        q.transform().setPosition({0.5f, 0, 0});
    });
    Camera* cam = Camera::main();
    // Uses the image passed in, so the same world point can be looked up before and after the
    // change.
    auto pixel = [&](const Image& img, glm::vec3 world) {
        const glm::vec3 s = cam->worldToScreenPoint(world);
        return img.at(int(s.x), int(s.y));
    };
    Image img = frame();
    EXPECT_EQ(pixel(img, {-1.5f, 2.f, 0}).r, 255);
    EXPECT_EQ(pixel(img, {0.f, -3.f, 0}).g, 255);
    EXPECT_EQ(pixel(img, {0.f, -3.4f, 0}).g, 0); // outside the line's width
    EXPECT_EQ(pixel(img, {0.5f, 0.f, 0}).b, 255);
    EXPECT_EQ(pixel(img, {2.f, 0.f, 0}).b, 0);
    // The quad's object stays where it is, so it is the blend weight alone that moves the blue
    // between the two sample points.
    morphing->setBlendWeight("slide", 1.f);
    sprite->color = {1, 1, 0, 0.5f}; // half-transparent yellow over black
    img = frame();
    EXPECT_EQ(pixel(img, {0.5f, 0.f, 0}).b, 0);
    EXPECT_EQ(pixel(img, {2.f, 0.f, 0}).b, 255);
    const Pixel half = pixel(img, {-1.5f, 2.f, 0});
    // Red and green at half alpha over black come to about 128.
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.g, 128, 3);
}

TEST_F(OffscreenFixture, TexturedEmissiveAndPointLitMaterialsAndThePostImageHook) {
    PostImage seen;
    int hookCalls = 0;
    engine->loadSceneNow("Materials", 2, [&](Scene& s) {
        SceneObject& cam = s.spawn("Camera");
        Camera& c = cam.add<Camera>().setOrthographic(5.f).setBackground({0, 0, 0, 1});
        // The hook writes to locals of this test by reference, so no frame may run after they go
        // out of scope.
        c.onPostImage = [&](const PostImage& image) {
            seen = image;
            ++hookCalls;
        };
        cam.transform().setPosition({0, 0, -10});
        // Left: an unlit checker, 2x2 cells over the quad.
        auto checker = std::make_shared<Material>();
        checker->lit = false;
        checker->texture = Texture::checker(8, 2, {1, 1, 1, 1}, {0, 0, 0, 1});
        SceneObject& q = s.spawn("Checker");
        q.add<MeshRenderer>().set(primitives::quad({2, 2}), checker);
        q.transform().setPosition({-1.2f, 2.5f, 0});
        // Right: a dark lit quad, lit only by a red point light in front of its lower half.
        auto dark = Material::silicone({1, 1, 1, 1});
        SceneObject& p = s.spawn("PointLit");
        p.add<MeshRenderer>().set(primitives::quad({2, 4}), dark);
        p.transform().setPosition({1.2f, 0, 0});
        SceneObject& bulb = s.spawn("Bulb");
        Light& l = bulb.add<Light>();
        l.type = LightType::Point;
        l.color = {1, 0, 0, 1};
        // The bulb is at y = -1.2, so the upper sample at y = 1.8 is 3 units further up and beyond
        // the range of 2.5.
        l.range = 2.5f;
        l.intensity = 2.f;
        bulb.transform().setPosition({1.2f, -1.2f, -0.5f});
        // Bottom left: black but emissive green.
        auto glow = Material::silicone({0, 0, 0, 1});
        glow->emission = {0, 1, 0};
        SceneObject& g = s.spawn("Glow");
        g.add<MeshRenderer>().set(primitives::quad({1, 1}), glow);
        g.transform().setPosition({-1.2f, -2.5f, 0});
        // Without ambient light the bulb is the only light on the dark quad, so what lies out of
        // its range can be expected to be almost black.
        RenderSettings::current().ambientIntensity = 0.f;
    });
    Camera* cam = Camera::main();
    auto pixel = [&](const Image& img, glm::vec3 world) {
        const glm::vec3 sp = cam->worldToScreenPoint(world);
        return img.at(int(sp.x), int(sp.y));
    };
    const Image img = frame();
    // These settings are shared beyond this scene, so they are put back right after the frame,
    // before a check can end the test early.
    RenderSettings::reset();
    // Checker: the lower-left cell is the first colour, its neighbour the second.
    EXPECT_EQ(pixel(img, {-1.7f, 2.0f, 0}).r, 255);
    // The quad spans x -2.2 to -0.2 and y 1.5 to 3.5, so its cells are one unit wide and meet at
    // (-1.2, 2.5).
    EXPECT_EQ(pixel(img, {-0.7f, 2.0f, 0}).r, 0);
    EXPECT_EQ(pixel(img, {-0.7f, 3.0f, 0}).r, 255);
    // Point light: red near the bulb, nothing at the top beyond its range.
    const Pixel nearBulb = pixel(img, {1.2f, -1.2f, 0}), far = pixel(img, {1.2f, 1.8f, 0});
    EXPECT_GT(nearBulb.r, 150);
    // The quad is white, but a purely red light gives it no green to send back.
    EXPECT_LT(nearBulb.g, 40);
    EXPECT_LT(far.r, 10);
    EXPECT_GT(pixel(img, {-1.2f, -2.5f, 0}).g, 250);
    // The hook saw the finished image at the output's size.
    EXPECT_EQ(hookCalls, 1);
    EXPECT_NE(seen.colorTexture, 0u);
    EXPECT_EQ(seen.width, kW);
    EXPECT_EQ(seen.height, kH);
    EXPECT_EQ(seen.camera, cam);
}

// Each material kind is a program of its own: every one must draw its colour, texture and shadow,
// with light per pixel and per vertex alike.
TEST_F(OffscreenFixture, EveryMaterialKindShowsItsColourTextureAndShadowAtBothLightingLevels) {
    const glm::vec4 orange{1.f, 0.55f, 0.2f, 1.f}, blue{0.2f, 0.4f, 1.f, 1.f};
    engine->loadSceneNow("Kinds", 2, [&](Scene& s) {
        SceneObject& cam = s.spawn("Camera");
        cam.add<Camera>().setOrthographic(5.f).setBackground({0, 0, 0, 1});
        cam.transform().setPosition({0, 10, 0});
        cam.transform().setEulerAngles({90, 0, 0}); // looking down, +z up the screen
        SceneObject& sun = s.spawn("Sun");
        Light& light = sun.add<Light>();
        light.shadows = true;
        // The light moves one unit along +z for each unit it falls, so the bar at height 2 and z =
        // -3 throws its shadow to z = -3 + 2 = -1.
        sun.transform().setRotation(lookRotation(glm::normalize(glm::vec3(0.f, -1.f, 1.f))));
        // A bar above and behind the quads: its shadow crosses all of them around z = -1.
        SceneObject& bar = s.spawn("Bar");
        bar.add<MeshRenderer>().set(primitives::cube({6.f, 0.2f, 1.f}), Material::silicone({1, 1, 1, 1}));
        bar.transform().setPosition({0, 2, -3});
        auto matte = [](glm::vec4 c) {
            auto m = Material::silicone(c);
            // A highlight would brighten some spots more than others and spoil the comparisons
            // between open and shaded places.
            m->specular = 0.f;
            return m;
        };
        auto checker = Texture::checker(8, 2, orange, blue);
        auto litChecker = matte({1, 1, 1, 1});
        litChecker->texture = checker;
        auto flatChecker = std::make_shared<Material>();
        flatChecker->lit = false;
        flatChecker->texture = checker;
        // The third entry repeats the first with shadows switched off, so a difference between the
        // two comes from that flag alone.
        const struct {
            std::shared_ptr<Material> material;
            bool receives;
        } kinds[] = {{matte(orange), true}, {litChecker, true}, {matte(orange), false}, {flatChecker, true}};
        for (int i = 0; i < 4; ++i) {
            SceneObject& q = s.spawn("Quad" + std::to_string(i));
            q.add<MeshRenderer>().set(primitives::plane({1.1f, 4.f}), kinds[i].material).receiveShadows =
                kinds[i].receives;
            // The centres come to x = -1.95, -0.65, 0.65 and 1.95; quads 1.1 wide then leave gaps
            // of 0.2 between them.
            q.transform().setPosition({-1.95f + 1.3f * i, 0, 0});
        }
    });
    Camera* cam = Camera::main();
    auto sum = [](Pixel p) { return p.r + p.g + p.b; };
    for (bool perVertex : {false, true}) {
        SCOPED_TRACE(perVertex ? "light per vertex" : "light per pixel");
        // Only the last value changes between the two rounds; the scene is the same.
        renderer->setQuality({512, 0, false, 1.f, perVertex});
        const Image img = frame();
        auto at = [&](float x, float z) {
            const glm::vec3 sp = cam->worldToScreenPoint({x, 0.f, z});
            return img.at(int(sp.x), int(sp.y));
        };
        const Pixel litOpen = at(-1.95f, 1.f), litShade = at(-1.95f, -1.f);
        EXPECT_GT(litOpen.r, litOpen.b + 60) << "lit orange";
        EXPECT_LT(sum(litShade) + 60, sum(litOpen)) << "shadowed";
        // The plane's texture spans it once: its 2x2 cells meet at the quad's centre (x = -0.65, z = 0).
        const Pixel cellA = at(-0.9f, -1.8f), cellB = at(-0.4f, -1.8f), cellAShade = at(-0.9f, -1.f);
        // Does not assume which cell is orange, only that one has more red than blue and the other
        // does not.
        EXPECT_NE(cellA.r > cellA.b, cellB.r > cellB.b) << "textured: neighbouring cells differ";
        EXPECT_LT(sum(cellAShade) + 40, sum(cellA)) << "textured: the shadow dims its cell";
        // z = -1.8 and z = -1 both lie in the lower half of the quad, so these two samples share a
        // cell: the shadow may dim it but not change its hue.
        EXPECT_EQ(cellAShade.r > cellAShade.b, cellA.r > cellA.b);
        const Pixel noShadowOpen = at(0.65f, 1.f), noShadowThere = at(0.65f, -1.f);
        EXPECT_NEAR(sum(noShadowThere), sum(noShadowOpen), 12) << "a quad that receives none";
        EXPECT_NEAR(sum(noShadowOpen), sum(litOpen), 12) << "same colour, same light";
        // Inside the bar's shadow on purpose: an unlit material must not darken there.
        const Pixel flat = at(1.95f, -1.f);
        // x = 1.95 is right where two cells meet, so either colour is accepted. Orange is 255,
        // 0.55 * 255 = 140 and 0.2 * 255 = 51; blue is 51, 0.4 * 255 = 102 and 255.
        const bool isOrange =
            std::abs(flat.r - 255) <= 2 && std::abs(flat.g - 140) <= 3 && std::abs(flat.b - 51) <= 3;
        const bool isBlue =
            std::abs(flat.r - 51) <= 3 && std::abs(flat.g - 102) <= 3 && std::abs(flat.b - 255) <= 2;
        EXPECT_TRUE(isOrange || isBlue)
            << "unlit shows the texture as it is, not " << flat.r << "," << flat.g << "," << flat.b;
    }
}

TEST_F(OffscreenFixture, AStillSceneKeepsItsShadowMapAndAMovedCasterRedrawsIt) {
    engine->loadSceneNow("Toys", 2, buildToyScene);
    Camera* cam = Camera::main();
    auto brightness = [&](const Image& img, glm::vec3 world) {
        const glm::vec3 s = cam->worldToScreenPoint(world);
        const Pixel p = img.at(int(s.x), int(s.y));
        return p.r + p.g + p.b;
    };
    const glm::vec3 shadowSpot{-0.7f, 0.f, 0.5f}, open{-1.6f, 0.f, -2.5f};
    Image img = frame();
    // The first frame has no map to keep, so the four toys are drawn into it.
    EXPECT_EQ(renderer->frameStats().shadowDrawCalls, 4);
    img = frame();
    EXPECT_EQ(renderer->frameStats().shadowDrawCalls, 0) << "nothing moved: the map is kept";
    // Shows that the kept map is still used, and not just that drawing it was skipped.
    EXPECT_LT(brightness(img, shadowSpot) + 40, brightness(img, open)) << "and still shadows the ground";
    engine->find("Ball")->transform().setPosition({-1.6f, 0.8f, 6.f}); // far behind the others
    img = frame();
    // One toy moved, yet four are drawn: the map is made again as a whole.
    EXPECT_EQ(renderer->frameStats().shadowDrawCalls, 4);
    // The old spot must now be as bright as open ground, which a map still holding the ball would
    // prevent.
    EXPECT_NEAR(brightness(img, shadowSpot), brightness(img, open), 30) << "no stale shadow is left";
}

// Whatever the render scale, multisampling and place of the output in its framebuffer, the scene
// fills the output, the 2D overlay lands on its exact pixels, and nothing outside the output is touched.
TEST_F(OffscreenFixture, ScaledMultisampledAndOffsetOutputsShowTheSameFrame) {
    engine->loadSceneNow("Box", 2, [](Scene& s) {
        SceneObject& cam = s.spawn("Camera");
        cam.add<Camera>().setOrthographic(5.f).setBackground({0, 0, 1, 1});
        cam.transform().setPosition({0, 0, -10});
        s.spawn("Box").add<MeshRenderer>().set(primitives::cube({2, 2, 2}), Material::unlit({0, 1, 0, 1}));
    });
    DrawList2D list; // a red 20x20 square at logical (10, 10)
    const glm::vec4 red{1, 0, 0, 1};
    list.vertices = {
        {{10, 10}, {0, 0}, red}, {{30, 10}, {0, 0}, red}, {{30, 30}, {0, 0}, red}, {{10, 30}, {0, 0}, red}};
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back({nullptr, 0, 6});
    renderer->addOverlay(&list);
    const struct {
        float scale;
        int msaa;
        int x, y; // the output's corner inside the framebuffer; the output keeps the logical size
    } cases[] = {{1.f, 0, 0, 0}, {0.6f, 0, 0, 0},  {0.5f, 0, 0, 0},
                 {1.f, 2, 0, 0}, {0.6f, 0, 7, 11}, {1.f, 0, 5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.scale << " msaa " << c.msaa << " at " << c.x << "," << c.y);
        // The margin is taken off on both sides: a corner at (7, 11) leaves 146 by 262.
        const int w = kW - 2 * c.x, h = kH - 2 * c.y;
        // Logical and output size are kept equal, so one overlay unit is one pixel at any render
        // scale.
        renderer->setLogicalSize(w, h);
        RenderQuality q{512, c.msaa};
        q.renderScale = c.scale;
        renderer->setQuality(q);
        RenderOutput out = context->output();
        out.x = c.x;
        out.y = c.y;
        out.width = w;
        out.height = h;
        renderer->setOutput(out);
        // The whole framebuffer is painted white before the frame, so a write outside the output
        // shows up in the margin.
        glBindFramebuffer(GL_FRAMEBUFFER, out.framebuffer);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        engine->frame(1.0 / 60.0);
        Image img;
        ASSERT_TRUE(renderer->readPixels(img.rgba, img.w, img.h));
        ASSERT_EQ(img.w, w);
        ASSERT_EQ(img.h, h);
        // The box reaches one unit from the middle of a view ten units high: the centre is green
        // and the upper right corner is background.
        const Pixel centre = img.at(w / 2, h / 2), corner = img.at(w - 2, h - 2);
        EXPECT_EQ(centre.g, 255);
        EXPECT_EQ(corner.b, 255);
        EXPECT_EQ(corner.g, 0);
        // The square from 10 to 30 fills pixels 10 to 29, so these points test both sides of its
        // edge; 9 and 30 must stay free.
        for (auto [x, y, inside] :
             {std::tuple{10, 10, true}, {29, 29, true}, {9, 20, false}, {30, 20, false}}) {
            const Pixel p = img.at(x, y);
            // The match has to be exact. An overlay drawn at the reduced scale and stretched would
            // blend along its edge.
            EXPECT_EQ(p.r == 255 && p.g == 0 && p.b == 0, inside) << x << "," << y;
        }
        if (c.x > 0) { // the framebuffer's margin keeps what was there
            std::vector<uint8_t> margin(4);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, out.framebuffer);
            // Reads from the framebuffer itself, so the output's offset is added by hand: one
            // pixel left of the output, half way up.
            glReadPixels(c.x - 1, c.y + h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, margin.data());
            // The camera's background has no red or green, so both being full means the white is
            // untouched.
            EXPECT_EQ(margin[0], 255);
            EXPECT_EQ(margin[1], 255);
        }
    }
    renderer->removeOverlay(&list);
}

TEST_F(OffscreenFixture, AScreenOfOnlyUiShowsTheHouseBackgroundUnderItsOverlay) {
    // An empty scene has no camera, so the background has to come from the renderer.
    engine->loadSceneNow("Menu", 2, [](Scene&) {});
    DrawList2D list;
    const glm::vec4 red{1, 0, 0, 1};
    list.vertices = {
        {{10, 10}, {0, 0}, red}, {{30, 10}, {0, 0}, red}, {{30, 30}, {0, 0}, red}, {{10, 30}, {0, 0}, red}};
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back({nullptr, 0, 6});
    renderer->addOverlay(&list);
    for (int inset : {0, 6}) { // the output fills the framebuffer, then sits inside it
        // Fetched afresh in each round, so the second inset is taken from the full size.
        RenderOutput out = context->output();
        out.x = out.y = inset;
        out.width -= 2 * inset;
        out.height -= 2 * inset;
        renderer->setLogicalSize(out.width, out.height);
        renderer->setOutput(out);
        // Cleared to black, which differs from the expected background, so what the checks see was
        // painted by the frame.
        glBindFramebuffer(GL_FRAMEBUFFER, out.framebuffer);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const Image img = frame();
        const Pixel square = img.at(20, 20), open = img.at(img.w / 2, img.h / 2);
        EXPECT_EQ(square.r, 255) << inset;
        EXPECT_EQ(square.g, 0) << inset;
        EXPECT_NEAR(open.r, 253, 2) << inset;
        EXPECT_NEAR(open.g, 246, 2) << inset;
        EXPECT_NEAR(open.b, 236, 2) << inset;
        if (inset) {
            uint8_t margin[4] = {};
            glBindFramebuffer(GL_READ_FRAMEBUFFER, out.framebuffer);
            // (1, 1) is within the 6 pixel margin; had the background spilled over, red would be
            // about 253 instead of 0.
            glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, margin);
            EXPECT_EQ(margin[0], 0) << "outside the output stays as it was";
        }
    }
    renderer->removeOverlay(&list);
}

// A screen of only UI that would repeat its last picture is not drawn again; any change to what it
// shows (a vertex, a texture's pixels, the output), a camera, or invalidate() draws it.
TEST_F(OffscreenFixture, AStillScreenOfOnlyUiIsNotDrawnAgainUntilSomethingChanges) {
    Texture2DData texture;
    texture.width = texture.height = 1;
    // One opaque white texel leaves the vertex colours as they are, while giving the test pixels
    // that it can change later.
    texture.rgba = {255, 255, 255, 255};
    DrawList2D list;
    const glm::vec4 red{1, 0, 0, 1};
    list.vertices = {
        {{10, 10}, {0, 0}, red}, {{30, 10}, {1, 0}, red}, {{30, 30}, {1, 1}, red}, {{10, 30}, {0, 1}, red}};
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back({&texture, 0, 6});
    renderer->addOverlay(&list);
    renderer->setSkipUnchangedFrames(true);
    auto drawn = [&] {
        // Runs a frame in either case; what is reported is whether the renderer drew during it.
        engine->frame(1.0 / 60.0);
        return renderer->lastFrameDrawn();
    };
    EXPECT_TRUE(drawn()) << "the first frame";
    EXPECT_FALSE(drawn()) << "a repeat of the same picture";
    EXPECT_FALSE(drawn());
    // This frame is another repeat and so is skipped, yet the read must still give the picture.
    const Image still = frame();
    EXPECT_EQ(still.at(20, 20).r, 255) << "the picture read back is the last one drawn";

    // The changes are applied in turn and stay in place, so each is measured against the picture
    // left by the one before.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a vertex moved", [&] { list.vertices[2].position.x = 31; }},
        {"a colour", [&] { list.vertices[0].color.g = 0.5f; }},
        {"the texture's pixels", [&] { texture.rgba[1] = 0, ++texture.version; }},
        {"the output",
         [&] {
             // A copy of the context's output, two pixels narrower: a new output alone must bring
             // on a redraw, though the list is the same.
             RenderOutput out = context->output();
             out.width -= 2;
             renderer->setOutput(out);
         }},
        {"invalidate", [&] { renderer->invalidate(); }},
    };
    for (const auto& c : changes) {
        c.make();
        EXPECT_TRUE(drawn()) << c.change;
        // The changed picture must have become the new reference; otherwise it would be drawn
        // again and again.
        EXPECT_FALSE(drawn()) << c.change << ", then nothing";
    }

    // The overlay stays registered, so these frames hold a camera as well as UI.
    engine->loadSceneNow("Camera", 2, [](Scene& s) {
        s.spawn("Camera").add<Camera>().setOrthographic(5.f).setBackground({0, 0, 1, 1});
    });
    EXPECT_TRUE(drawn());
    EXPECT_TRUE(drawn()) << "a frame with a camera is always drawn";
    EXPECT_FALSE(renderer->lastFrameOnlyOverlays());

    renderer->setSkipUnchangedFrames(false);
    // Back to a scene without a camera, where a repeat could be skipped if the setting were still
    // on.
    engine->loadSceneNow("Empty", 3, [](Scene&) {});
    EXPECT_TRUE(drawn());
    EXPECT_TRUE(drawn()) << "skipping is off";
}
