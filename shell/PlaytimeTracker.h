// PlaytimeTracker: counts the play time of this launch and stores it when the app goes to the
// background, flushing the store so it survives the app being killed there.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"

#include <string>

namespace shell {

class PlaytimeTracker : public zen::Behaviour {
public:
    float totalPlaytime = 1.f;
    bool isTracking = false;
    // Where the "Total Playtime: " line is drawn; none draws nothing.
    zen::Ref<zen::Label> label;

    // "HH:MM:SS" of whole seconds.
    [[nodiscard]] static std::string FormatTime(float seconds);

    void onStart() override { isTracking = true; }
    void onUpdate() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override { isTracking = false; }
    void inspect(zen::Inspector& out) const override;
};

} // namespace shell
