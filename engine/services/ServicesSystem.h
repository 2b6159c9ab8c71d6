// ServicesSystem: owns the device services of a run (haptics, opener, share, review, clipboard), makes them
// the process-wide ones, delivers the review steps' completions each frame and reports haptics in the dump.
#pragma once

#include "engine/core/System.h"
#include "engine/services/Clipboard.h"
#include "engine/services/Haptics.h"
#include "engine/services/Opener.h"
#include "engine/services/ReviewService.h"
#include "engine/services/ScreenshotShare.h"

namespace zen {

class ServicesSystem final : public System {
public:
    // Tests and headless runs pass a launcher that starts nothing.
    explicit ServicesSystem(Opener::Launcher launcher = Opener::spawnLauncher());
    ~ServicesSystem() override;
    ServicesSystem(const ServicesSystem&) = delete;
    ServicesSystem& operator=(const ServicesSystem&) = delete;

    [[nodiscard]] const char* name() const override { return "services"; }
    [[nodiscard]] Haptics& haptics() { return haptics_; }
    [[nodiscard]] Opener& opener() { return opener_; }
    [[nodiscard]] ReviewService& review() { return review_; }
    [[nodiscard]] ScreenshotShare& share() { return share_; }
    [[nodiscard]] Clipboard& clipboard() { return clipboard_; }

    void pollInput() override;
    void inspect(Inspector& out) const override;

private:
    Haptics haptics_;
    Opener opener_;
    ReviewService review_;
    ScreenshotShare share_;
    Clipboard clipboard_;
};

} // namespace zen
