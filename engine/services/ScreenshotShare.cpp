/*
 * Turns a picture into a PNG file in the user's pictures folder and offers it for opening. Raw
 * pixels go through encodePng() and then take the same route as ready-made PNG bytes: signature
 * check, folder creation, a write under a temporary name, a rename, then the offered event.
 * lastSaved_ links the two halves, as openSaved() opens the path that the last successful share()
 * left there.
 */
#include "engine/services/ScreenshotShare.h"

#include "engine/core/Log.h"
#include "engine/services/Opener.h"

#include <pwd.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zen {
namespace {

ScreenshotShare* gCurrent = nullptr;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::string homeDir() {
    // A relative HOME is passed over, as it would depend on the working directory; next comes the
    // account's entry in the user database, then /tmp.
    if (const char* h = std::getenv("HOME"); h && h[0] == '/')
        return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

} // namespace

ScreenshotShare::ScreenshotShare(Opener* opener) : opener_(opener) {}

std::string ScreenshotShare::picturesDir() {
    if (const char* p = std::getenv("XDG_PICTURES_DIR"); p && p[0] == '/')
        return p;
    return homeDir() + "/Pictures";
}

std::string ScreenshotShare::shareDir() {
    return picturesDir() + "/Zentovo";
}

bool ScreenshotShare::isPng(std::span<const uint8_t> bytes) {
    // Strictly greater, so the 8 signature bytes alone are not accepted.
    return bytes.size() > sizeof kPngSignature &&
           std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

Result<std::vector<uint8_t>> ScreenshotShare::encodePng(const RgbaImage& image) {
    // Negative sizes are raised to 0 before the cast, which would turn them into huge values. A 2
    // x 3 image needs 2 * 3 * 4 = 24 bytes.
    const size_t expected =
        static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0)) * 4;
    // The limit keeps the int arithmetic below in range: the longest row is 16384 * 4 = 65536
    // bytes.
    if (image.width <= 0 || image.height <= 0 || image.width > 16384 || image.height > 16384)
        return Error{"image of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                         ", expected 1..16384 on each side",
                     "screenshot"};
    if (image.pixels.size() != expected)
        return Error{"image holds " + std::to_string(image.pixels.size()) + " bytes, expected " +
                         std::to_string(expected) + " (width x height x 4)",
                     "screenshot"};
    const int stride = image.width * 4;
    const uint8_t* first = image.pixels.data();
    int rowStep = stride;
    if (image.bottomUp) { // stb walks rows with a negative stride from the last one
        // With 2 x 3 pixels the stride is 8, so first moves to byte 16 and the step of -8 visits
        // the rows at 16, 8 and 0.
        first += static_cast<size_t>(image.height - 1) * static_cast<size_t>(stride);
        rowStep = -stride;
    }
    std::vector<uint8_t> out;
    // stb hands the context pointer back with the data; appending gives the full file however many
    // chunks arrive.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(
            static_cast<std::vector<uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, first, rowStep) || out.empty())
        return Error{"PNG encoding failed", "screenshot"};
    return out;
}

Result<std::string> ScreenshotShare::share(std::span<const uint8_t> png) {
    if (!isPng(png))
        return Error{"the bytes are not a PNG image", "screenshot"};
    const std::filesystem::path dir = shareDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return Error{"cannot create the folder: " + ec.message(), dir.string()};
    const std::filesystem::path path = dir / kFileName;
    // Kept in the same folder because a rename cannot cross file systems.
    const std::filesystem::path part = dir / (std::string(kFileName) + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Forces buffered bytes out so that a full disk shows in the test below; an error met by
        // the destructor would go unnoticed. A failed open is caught by the same test.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(part, ec);
            return Error{"cannot write the file", part.string()};
        }
    }
    // The rename is atomic, so a viewer never sees a half-written screenshot.
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        return Error{"cannot move the file into place: " + ec.message(), path.string()};
    }
    lastSaved_ = path.string();
    ZEN_LOG_INFO("services", "screenshot saved to %s", lastSaved_.c_str());
    // Raised with lastSaved_ already set, so a listener can call openSaved() straight away.
    offered.invoke(lastSaved_);
    return lastSaved_;
}

Result<std::string> ScreenshotShare::share(const RgbaImage& image) {
    auto png = encodePng(image);
    if (!png)
        return png.error();
    return share(std::span<const uint8_t>(png.value()));
}

Status ScreenshotShare::openSaved() {
    if (lastSaved_.empty())
        return Error{"no screenshot has been saved yet", "screenshot"};
    return (opener_ ? *opener_ : Opener::current()).open(lastSaved_);
}

ScreenshotShare& ScreenshotShare::current() {
    static ScreenshotShare builtIn;
    return gCurrent ? *gCurrent : builtIn;
}

void ScreenshotShare::setCurrent(ScreenshotShare* share) {
    gCurrent = share;
}

} // namespace zen
