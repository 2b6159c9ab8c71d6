// Smoke test: the showcase scene rendered offscreen is a real picture, not a blank or flat one.
#include "app/Catalogue.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/render/OffscreenContext.h"
#include "tests/support/DriversStayLoaded.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <set>

namespace {} // namespace

// The scene goes through the ordinary run harness and the test judges only the written PNG, by its
// size, its number of colours and one button colour.
TEST(DevShowcase, RendersOffscreenToAPictureWithTheSceneAndTheUi) {
    // The 8x8 context is only a probe: where none can be made, the test is skipped before it
    // registers scenes or names a file.
    if (!zen::OffscreenContext::create(8, 8))
        GTEST_SKIP() << "no offscreen GL on this machine";
    zen::SceneCatalogue::clear();
    app::registerAllScenes();
    // The process id in the name keeps test processes running side by side from writing to the
    // same picture.
    const std::string png =
        (std::filesystem::temp_directory_path() / ("zen-showcase-" + std::to_string(::getpid()) + ".png"))
            .string();
    zen::harness::RunOptions options;
    options.scene = "DevShowcase";
    options.frames = 10;
    options.width = 180;
    options.height = 320;
    options.sizeGiven = true;
    options.screenshotPath = png;
    {
        zen::harness::Run run(options);
        ASSERT_TRUE(run.ok()) << run.error()->text();
        run.runToEnd();
        ASSERT_EQ(run.finish(), 0);
    }
    int w = 0, h = 0, n = 0;
    // Asking for 3 channels gives RGB triples whatever the file holds, which the steps of 3 below
    // rely on.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 180);
    EXPECT_EQ(h, 320);
    std::set<int> colours;
    bool buttonBlue = false;
    for (int i = 0; i < w * h; ++i) {
        const int r = pixels[i * 3], g = pixels[i * 3 + 1], b = pixels[i * 3 + 2];
        // Each channel keeps its top 5 bits, so near shades count once: 250 and 255 both become
        // 31.
        colours.insert((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        buttonBlue |= b > 200 && r < 120 && g > 100 && g < 150; // the accent button
    }
    stbi_image_free(pixels);
    std::filesystem::remove(png);
    EXPECT_GT(colours.size(), 100u) << "a blank or flat picture";
    EXPECT_TRUE(buttonBlue) << "the UI overlay is missing";
    zen::SceneCatalogue::clear();
}
