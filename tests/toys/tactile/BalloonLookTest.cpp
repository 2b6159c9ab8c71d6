// Smoke test: each balloon scene rendered offscreen at each level is a real picture with the toy in it.
#include "engine/render/OffscreenContext.h"
#include "engine/render/QualitySettings.h"
#include "tests/support/DriversStayLoaded.h"
#include "tests/toys/tactile/BalloonRig.h"

#include <stb_image.h>

#include <filesystem>
#include <set>

namespace toys::tactile::test {
namespace {

TEST(BalloonLook, EachSceneRendersItsToyOverTheBackground) {
    if (!zen::OffscreenContext::create(8, 8))
        GTEST_SKIP() << "no offscreen GL on this machine";
    constexpr int kLow = zen::QualitySettings::kLow, kHigh = zen::QualitySettings::kHigh;
    const struct {
        const char* scene;
        int quality;
    } runs[] = {{"22.BalloonPump", kLow},
                {"22.BalloonPump", kHigh},
                {"23.BalloonWall", kLow},
                {"23.BalloonWall", kHigh}};
    for (const auto& [scene, quality] : runs) {
        SCOPED_TRACE(quality == kLow ? "low level" : "high level");
        zen::SceneCatalogue::clear();
        app::planAllScenes();
        registerBalloonScenes();
        const std::string png =
            (std::filesystem::temp_directory_path() / ("zen-balloons-" + std::to_string(::getpid()) + ".png"))
                .string();
        zen::harness::RunOptions options;
        options.scene = scene;
        options.frames = 10;
        options.width = 180;
        options.height = 320;
        options.sizeGiven = true;
        options.screenshotPath = png;
        options.quality = quality;
        {
            zen::harness::Run run(options);
            ASSERT_TRUE(run.ok()) << run.error()->text();
            run.runToEnd();
            ASSERT_EQ(run.finish(), 0) << scene;
        }
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
        ASSERT_NE(pixels, nullptr) << scene;
        std::set<int> colours;
        // Toy pixels in the middle of the screen, clear of the shell's and the toy's controls: the
        // backgrounds and the board are near-grey pastels, the pump and the balloons are not.
        int saturated = 0, middle = 0;
        for (int i = 0; i < w * h; ++i) {
            const int r = pixels[i * 3], g = pixels[i * 3 + 1], b = pixels[i * 3 + 2];
            colours.insert((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
            const int row = i / w;
            if (row < h * 3 / 10 || row > h * 7 / 10)
                continue;
            ++middle;
            saturated += std::max({r, g, b}) - std::min({r, g, b}) > 70 ? 1 : 0;
        }
        stbi_image_free(pixels);
        std::filesystem::remove(png);
        EXPECT_GT(colours.size(), 150u) << scene << ": a blank or flat picture";
        EXPECT_GT(saturated, middle / 8) << scene << ": the toy is missing or washed out";
    }
    zen::SceneCatalogue::clear();
}

} // namespace
} // namespace toys::tactile::test
