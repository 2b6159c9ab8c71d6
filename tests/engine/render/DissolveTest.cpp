// The dissolve of a burning surface, rendered offscreen; skips when this machine cannot make a GL context.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/DriversStayLoaded.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace zen;

namespace {

// Draws a white sheet while its material's dissolve amount climbs from 0 to past 1, once unlit and
// once lit, and sorts the pixels read back into sheet and glowing edge. One GL context serves both
// modes, while engine, renderer and scene are built anew for each. The sum of the two counts is
// carried from one amount to the next, so the amounts have to be drawn in rising order.
struct Counts {
    int paper = 0; // the sheet's own white
    int edge = 0;  // glowing orange: red well above blue
};

} // namespace

TEST(Dissolve, MoreOfTheSheetIsDiscardedAsTheAmountGrowsWithAGlowAlongTheCut) {
    auto made = OffscreenContext::create(120, 200);
    if (!made)
        GTEST_SKIP() << "no offscreen GL here: " << made.error().text();
    for (bool lit : {false, true}) {
        Engine engine;
        RenderSystem& renderer = engine.addSystem(std::make_unique<RenderSystem>(720, 1200));
        renderer.setOutput(made.value()->output());
        renderer.setQuality({512, 0});
        Scene& scene = engine.activeScene();
        SceneObject& cam = scene.spawn("Camera");
        cam.add<Camera>().setOrthographic(6.f).setBackground(glm::vec4(0.f, 0.f, 0.f, 1.f));
        cam.transform().setPosition({0, 0, -10});
        if (lit)
            scene.spawn("Sun").add<Light>();
        SceneObject& sheet = scene.spawn("Sheet");
        MeshRenderer& r = sheet.add<MeshRenderer>();
        // An orthographic half-height of 6 at an aspect of 720:1200 shows 7.2 by 12 units, so the
        // 6 by 10 sheet leaves a black border on each side.
        r.set(primitives::quad({6.f, 10.f}),
              lit ? Material::silicone(glm::vec4(1.f)) : Material::unlit(glm::vec4(1.f)));
        Material& paper = r.uniqueMaterial();
        paper.emission = lit ? glm::vec3(0.6f) : glm::vec3(0.f); // lit white stays clearly white

        // Not read at amount 0, which takes its own branch; from 0.2 on it holds the count shown
        // at the amount before.
        int previous = 1 << 30;
        for (float amount : {0.f, 0.2f, 0.4f, 0.6f, 0.8f, 1.f, 1.1f}) {
            paper.dissolve = amount; // what the burn's Increment is given to
            engine.frame(1.0 / 60.0);
            std::vector<uint8_t> rgba;
            int w = 0, h = 0;
            ASSERT_TRUE(renderer.readPixels(rgba, w, h));
            Counts c;
            for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
                const int red = rgba[i], green = rgba[i + 1], blue = rgba[i + 2];
                // White is tested first and black background fits neither test. For example (255,
                // 140, 40) fails the white test on green and blue, then counts as edge because 255
                // > 40 + 80.
                if (red > 200 && green > 200 && blue > 200)
                    ++c.paper;
                else if (red > 120 && red > blue + 80)
                    ++c.edge;
            }
            // A pixel that turns from white to glow still counts as shown, so this sum falls only
            // where the sheet is really cut away.
            const int shown = c.paper + c.edge;
            // ZEN_SHOTS_DIR=DIR keeps the half-burnt sheet as DIR/dissolve-{unlit,lit}.png to look at.
            if (const char* dir = std::getenv("ZEN_SHOTS_DIR"); dir && amount == 0.6f)
                EXPECT_TRUE(renderer
                                .saveScreenshot(std::string(dir) +
                                                (lit ? "/dissolve-lit.png" : "/dissolve-unlit.png"))
                                .ok());
            if (amount == 0.f) {
                // The sheet covers 60 of 86.4 square units, about 69% of the image, so a third is
                // a loose lower bound.
                EXPECT_GT(c.paper, w * h / 3) << "lit " << lit;
                EXPECT_EQ(c.edge, 0) << "nothing burns at 0";
            } else if (amount < 1.f) {
                EXPECT_LT(shown, previous) << "lit " << lit << " at " << amount;
                EXPECT_GT(c.edge, 20) << "no glowing edge at " << amount;
            } else {
                // Reached for both 1 and 1.1: an amount past the end must leave nothing as well.
                EXPECT_EQ(shown, 0) << "lit " << lit << " at " << amount << ": all gone";
            }
            previous = shown;
        }
    }
}
