/*
 * Checks saving a screenshot as a PNG under the pictures folder and offering to open it, on the
 * real file system. The fixture gives a test its own folder through XDG_PICTURES_DIR; the test
 * then calls share() with an image or raw bytes and looks at the result, the file on disk and the
 * command recorded by the opener. The last test covers only how the folder is chosen, so it sets
 * and restores the variable itself.
 */
#include "engine/services/ScreenshotShare.h"

#include "engine/services/Opener.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace zen;
namespace fs = std::filesystem;

namespace {

// Points XDG_PICTURES_DIR at a fresh temporary folder for one test, and puts the old value back.
struct PicturesDir : ::testing::Test {
    fs::path dir;
    // Empty means the variable was not set, which TearDown restores by unsetting it and not by
    // writing an empty value.
    std::optional<std::string> saved;
    void SetUp() override {
        if (const char* old = std::getenv("XDG_PICTURES_DIR"))
            saved = old;
        // The process id keeps test processes that run side by side out of each other's folder.
        // The folder is cleared but not created, so share() has to make the missing directories.
        dir = fs::temp_directory_path() / ("zen_pictures_" + std::to_string(getpid()));
        fs::remove_all(dir);
        setenv("XDG_PICTURES_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        if (saved)
            setenv("XDG_PICTURES_DIR", saved->c_str(), 1);
        else
            unsetenv("XDG_PICTURES_DIR");
        fs::remove_all(dir);
    }
};

std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST_F(PicturesDir, WritesAValidPngWhereXdgSaysAndOffersToOpenIt) {
    std::vector<std::vector<std::string>> launched;
    Opener opener([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    ScreenshotShare share(&opener);
    std::string offered;
    share.offered += [&](const std::string& path) { offered = path; };

    // Two rows of two RGBA pixels: red and green, then blue and white. The final true marks the
    // rows as bottom-up.
    RgbaImage image{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}, true};
    auto saved = share.share(image);
    ASSERT_TRUE(saved) << saved.error().text();
    const fs::path expected = dir / "Zentovo" / "screenshot.png";
    EXPECT_EQ(saved.value(), expected.string());
    EXPECT_EQ(offered, expected.string());
    EXPECT_FALSE(fs::exists(expected.string() + ".part"));

    auto bytes = readFile(expected);
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels fixes the pixel stride, so px[4] is the red of the second pixel
    // whatever the file stores.
    unsigned char* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // Bottom-up rows come out top-down: the first row of the file is the image's last row (blue, white).
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[2], 255);
    EXPECT_EQ(px[4], 255);
    stbi_image_free(px);

    EXPECT_TRUE(launched.empty()); // nothing opens until the player accepts the offer
    ASSERT_TRUE(share.openSaved());
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", expected.string()}}));
}

TEST_F(PicturesDir, BadInputIsRefusedAndTheOldScreenshotKept) {
    ScreenshotShare share;
    EXPECT_FALSE(share.openSaved());
    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    EXPECT_FALSE(share.share(std::span<const uint8_t>(notPng)));
    // A 2 x 2 RGBA image needs 16 bytes; this one is a byte short.
    EXPECT_FALSE(share.share(RgbaImage{2, 2, std::vector<uint8_t>(15), false}));
    // Zero width needs zero bytes, so the empty pixel list fits the size and only a check of the
    // dimensions can refuse it.
    EXPECT_FALSE(share.share(RgbaImage{0, 4, {}, false}));
    EXPECT_FALSE(fs::exists(dir / "Zentovo" / "screenshot.png"));

    auto first = share.share(RgbaImage{1, 1, {1, 2, 3, 4}, false});
    ASSERT_TRUE(first);
    const auto before = readFile(first.value());
    EXPECT_FALSE(share.share(std::span<const uint8_t>(notPng)));
    EXPECT_EQ(readFile(first.value()), before);
}

TEST(ScreenshotShareDirs, FallsBackToHomePictures) {
    std::optional<std::string> saved;
    if (const char* old = std::getenv("XDG_PICTURES_DIR"))
        saved = old;
    setenv("XDG_PICTURES_DIR", "relative/dir", 1); // not absolute: ignored
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        EXPECT_EQ(ScreenshotShare::picturesDir(), std::string(home) + "/Pictures");
    }
    EXPECT_EQ(ScreenshotShare::shareDir(), ScreenshotShare::picturesDir() + "/Zentovo");
    if (saved)
        setenv("XDG_PICTURES_DIR", saved->c_str(), 1);
    else
        unsetenv("XDG_PICTURES_DIR");
}
