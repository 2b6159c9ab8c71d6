// ShareScreenshot: the share button. The frame is captured once it has been drawn, the PNG written
// whole, and only then offered to the share sheet; a second tap while one runs does nothing.
#pragma once

#include "engine/core/Engine.h"
#include "engine/services/ScreenshotShare.h"

#include <functional>
#include <optional>
#include <string>

namespace shell {

class ShareScreenshot : public zen::Behaviour {
public:
    bool isProcessing = false;
    // The app's store page, a setting.
    std::string storePageAddress = "https://zentovo.app/store";
    static constexpr const char* kShareText = "Check out my high score!";
    static constexpr const char* kShareSubject = "Zentovo Screenshot";

    // Reads back the frame just drawn; the renderer's host sets it. None: there is nothing to capture.
    using Capture = std::function<std::optional<zen::RgbaImage>()>;
    static inline Capture capture;

    void shareScreenshot();
    void RateOnPlayStore();
    [[nodiscard]] int sharesDone() const { return shares_; }
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine shareRoutine();
    int shares_ = 0;
};

} // namespace shell
