// A player's drag over a paintable card, through the input system, and what reaches the screen.
#include "engine/paint/PaintBrush.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/DriversStayLoaded.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace zen;

namespace {

const glm::vec4 kPicked(0.36f, 0.49f, 0.98f, 1.f); // the primary accent, as a picker would give it

// A card filling most of a portrait screen, seen straight on by an orthographic camera.
struct Easel {
    Engine engine;
    InputSystem* input = &engine.addSystem(std::make_unique<InputSystem>());
    PaintSurface* surface = nullptr;
    PaintBrush* brush = nullptr;

    explicit Easel(int texels = 256) {
        Scene& scene = engine.activeScene();
        SceneObject& cam = scene.spawn("Camera");
        cam.add<Camera>().setOrthographic(6.4f); // 12.8 units tall: 100 px a unit on 720 x 1280
        cam.transform().setPosition({0, 0, -10});
        SceneObject& card = scene.spawn("Card");
        card.add<MeshRenderer>().set(primitives::quad({6.f, 10.f}), Material::unlit(glm::vec4(1.f)));
        surface = &card.add<PaintSurface>().setup(texels, texels, glm::vec4(1.f));
        brush = &scene.spawn("Brush").add<PaintBrush>();
        brush->brush.color = kPicked;
        brush->brush.radius = 4.f;
        brush->surfaces = {Ref<PaintSurface>(surface)};
        engine.frame(1.0 / 60.0);
    }
    void frame() { engine.frame(1.0 / 60.0); }
    // Press at a, drag to b at `speed` screen pixels a second (one move a frame), release.
    void drag(glm::vec2 a, glm::vec2 b, float speed) {
        input->push(input::PointerMove{a});
        input->push(input::PointerDown{a, 0});
        frame();
        const float perFrame = speed / 60.f;
        const int moves = std::max(1, int(std::ceil(glm::length(b - a) / perFrame)));
        for (int i = 1; i <= moves; ++i) {
            input->push(input::PointerMove{a + (b - a) * (float(i) / moves)});
            frame();
        }
        input->push(input::PointerUp{0});
        frame();
    }
    // The canvas texel a screen point shows (the card spans x 60..660, y 140..1140).
    [[nodiscard]] glm::u8vec4 under(glm::vec2 screen) const {
        const PaintCanvas& c = *surface->canvas();
        const float u = (screen.x - 60.f) / 600.f, v = (screen.y - 140.f) / 1000.f;
        return c.texel(int(u * c.width()), int(v * c.height()));
    }
};

glm::u8vec4 bytes(glm::vec4 c) {
    return glm::u8vec4(glm::round(c * 255.f));
}

} // namespace

TEST(PaintBrush, ADragPaintsTheWholeSegmentInThePickedColourAtAnySpeed) {
    for (float speed : {150.f, 3000.f, 12000.f}) {
        Easel easel;
        const glm::vec2 a(120.f, 300.f), b(600.f, 1000.f);
        easel.drag(a, b, speed);
        for (int i = 0; i <= 200; ++i) {
            const glm::vec2 p = a + (b - a) * (i / 200.f);
            ASSERT_EQ(easel.under(p), bytes(kPicked))
                << "unpainted at " << p.x << "," << p.y << ", " << speed << " px/s";
        }
        EXPECT_EQ(easel.under({500.f, 300.f}), glm::u8vec4(255)) << "far from the line";
        EXPECT_EQ(easel.under({100.f, 260.f}), glm::u8vec4(255)) << "before its start";
        EXPECT_FALSE(easel.brush->painting());
    }
}

TEST(PaintBrush, ALineOffTheCardBreaksAndResetWipesIt) {
    Easel easel;
    // Across the card, off its right edge and back: no stroke is drawn across the gap.
    easel.drag({400.f, 600.f}, {700.f, 600.f}, 3000.f);
    easel.drag({700.f, 800.f}, {400.f, 800.f}, 3000.f);
    EXPECT_EQ(easel.under({500.f, 600.f}), bytes(kPicked));
    EXPECT_EQ(easel.under({500.f, 800.f}), bytes(kPicked));
    EXPECT_EQ(easel.under({655.f, 700.f}), glm::u8vec4(255)) << "joined across the gap";
    easel.surface->reset();
    EXPECT_EQ(easel.surface->canvas()->texture()->data.rgba,
              std::vector<uint8_t>(size_t(256) * 256 * 4, uint8_t(255)));
}

TEST(PaintBrush, EachNewStrokeReachesTheScreen) {
    auto context = OffscreenContext::create(180, 320);
    if (!context)
        GTEST_SKIP() << "no offscreen GL here: " << context.error().text();
    Easel easel(1024); // declared after the context, so its meshes and textures go first
    RenderSystem& renderer = easel.engine.addSystem(std::make_unique<RenderSystem>(720, 1280));
    renderer.setOutput(context.value()->output());
    renderer.setQuality({0, 0});
    auto shown = [&](glm::vec2 screen) { // the output is a quarter of the logical screen
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer.readPixels(rgba, w, h));
        const uint8_t* p = &rgba[(size_t(screen.y / 4.f) * w + size_t(screen.x / 4.f)) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    easel.frame();
    EXPECT_EQ(shown({300.f, 500.f}), glm::ivec3(255));
    const glm::ivec3 want = glm::ivec3(bytes(kPicked));
    easel.brush->brush.radius = 24.f;
    // Stroke after stroke, each frame sends only what changed; every one must show.
    for (float y : {400.f, 600.f, 800.f}) {
        easel.drag({150.f, y}, {550.f, y}, 3000.f);
        for (float x : {160.f, 350.f, 540.f})
            EXPECT_LE(glm::length(glm::vec3(shown({x, y}) - want)), 6.f) << x << "," << y;
    }
    EXPECT_EQ(shown({350.f, 500.f}), glm::ivec3(255)) << "between the strokes";
    easel.surface->reset();
    easel.frame();
    EXPECT_EQ(shown({350.f, 600.f}), glm::ivec3(255)) << "wiped on screen too";
}
