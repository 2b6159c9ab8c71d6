// The letterbox reaches the camera: the scene shows inside the target aspect, the bars around it
// are the house background.
#include "shell/ViewportScaler.h"

#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenContext.h"
#include "tests/support/DriversStayLoaded.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>

namespace {

struct Rgb {
    int r, g, b;
};

bool near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 12;
}

TEST(ViewportScaler, TheCameraDrawsOnlyInsideTheLetterbox) {
    if (!zen::OffscreenContext::create(8, 8))
        GTEST_SKIP() << "no offscreen GL on this machine";
    const Rgb sky{40, 90, 200}, bar{253, 246, 236}; // the camera's clear colour; the house background
    const struct {
        int width, height;
        float target;
        // Points in the picture (x, y from the top-left, in 0..1) and whether the camera draws there.
        struct Probe {
            float x, y;
            bool camera;
        } probes[4];
    } cases[] = {
        // A square target on a portrait screen: bars top and bottom (the square is 56% of the height).
        {180,
         320,
         1.f,
         {{0.5f, 0.5f, true}, {0.5f, 0.05f, false}, {0.5f, 0.95f, false}, {0.05f, 0.5f, true}}},
        // A portrait target on a landscape screen: bars left and right.
        {320,
         180,
         9.f / 16.f,
         {{0.5f, 0.5f, true}, {0.05f, 0.5f, false}, {0.95f, 0.5f, false}, {0.5f, 0.05f, true}}},
    };
    const std::string png =
        (std::filesystem::temp_directory_path() / ("zen-letterbox-" + std::to_string(::getpid()) + ".png"))
            .string();
    for (const auto& c : cases) {
        zen::SceneCatalogue::clear();
        const float target = c.target;
        zen::SceneCatalogue::registerScene(30, "30.Letterboxed", [target, sky](zen::Scene& s) {
            zen::SceneObject& cam = s.spawn("Main Camera");
            auto& camera = cam.add<zen::Camera>();
            camera.clearFlags = zen::CameraClear::Color;
            camera.backgroundColor = {sky.r / 255.f, sky.g / 255.f, sky.b / 255.f, 1.f};
            cam.add<shell::ViewportScaler>()._targetAspectRatio = target;
        });
        zen::harness::RunOptions options;
        options.scene = "30.Letterboxed";
        options.frames = 2;
        options.width = c.width;
        options.height = c.height;
        options.sizeGiven = true;
        options.screenshotPath = png;
        {
            zen::harness::Run run(options);
            ASSERT_TRUE(run.ok()) << run.error()->text();
            run.runToEnd();
            ASSERT_EQ(run.finish(), 0);
        }
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
        ASSERT_NE(pixels, nullptr);
        for (const auto& p : c.probes) {
            const int x = static_cast<int>(p.x * (w - 1)), y = static_cast<int>(p.y * (h - 1));
            const unsigned char* px = pixels + (static_cast<size_t>(y) * w + x) * 3;
            const Rgb got{px[0], px[1], px[2]};
            EXPECT_TRUE(near(got, p.camera ? sky : bar))
                << c.width << "x" << c.height << " at (" << p.x << ", " << p.y << "): " << got.r << ","
                << got.g << "," << got.b << (p.camera ? " should be the camera's" : " should be a bar");
        }
        stbi_image_free(pixels);
    }
    std::filesystem::remove(png);
    zen::SceneCatalogue::clear();
}

} // namespace
