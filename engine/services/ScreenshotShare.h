// ScreenshotShare: the desktop form of sharing a screenshot. The PNG is saved as
// <pictures>/Zentovo/screenshot.png and the UI is offered the file to open through the Opener.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zen {

class Opener;

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes
    bool bottomUp = false;       // rows as glReadPixels gives them
};

class ScreenshotShare {
public:
    static constexpr const char* kFileName = "screenshot.png";

    explicit ScreenshotShare(Opener* opener = nullptr); // null: Opener::current() at the time of use

    // $XDG_PICTURES_DIR when it is an absolute path, else $HOME/Pictures.
    [[nodiscard]] static std::string picturesDir();
    [[nodiscard]] static std::string shareDir(); // picturesDir()/Zentovo

    // Writes the file (replacing an earlier one whole, never half), then raises `offered` with its path.
    Result<std::string> share(std::span<const uint8_t> png);
    Result<std::string> share(const RgbaImage& image);

    // The UI shows this as "Saved - open it?"; answering yes calls openSaved().
    Event<const std::string&> offered;
    Status openSaved();
    [[nodiscard]] const std::string& lastSaved() const { return lastSaved_; }

    [[nodiscard]] static ScreenshotShare& current();
    static void setCurrent(ScreenshotShare* share);

    [[nodiscard]] static bool isPng(std::span<const uint8_t> bytes);
    [[nodiscard]] static Result<std::vector<uint8_t>> encodePng(const RgbaImage& image);

private:
    Opener* opener_;
    std::string lastSaved_;
};

} // namespace zen
