#include "shell/ShareScreenshot.h"

#include "engine/core/Log.h"
#include "engine/services/Opener.h"

namespace shell {

void ShareScreenshot::shareScreenshot() {
    if (isProcessing)
        return;
    isProcessing = true;
    startRoutine(shareRoutine());
}

zen::Routine ShareScreenshot::shareRoutine() {
    // The capture reads the finished frame, so wait for its end; the share comes after the file
    // has been written in full (ScreenshotShare writes, then offers).
    co_await zen::WaitForEndOfFrame{};
    std::optional<zen::RgbaImage> image = capture ? capture() : std::nullopt;
    if (!image) {
        ZEN_LOG_WARN("share", "no screen capture is available; nothing shared");
    } else if (auto saved = zen::ScreenshotShare::current().share(*image); !saved) {
        ZEN_LOG_ERROR("share", "%s", saved.error().text().c_str());
    } else {
        ++shares_;
        ZEN_LOG_INFO("share", "shared %s: %s", saved.value().c_str(), kShareText);
    }
    co_await zen::NextFrame{};
    isProcessing = false;
}

void ShareScreenshot::RateOnPlayStore() {
    (void)zen::Opener::current().open(storePageAddress);
}

void ShareScreenshot::inspect(zen::Inspector& out) const {
    out.field("isProcessing", isProcessing);
    out.field("shares", shares_);
}

} // namespace shell
