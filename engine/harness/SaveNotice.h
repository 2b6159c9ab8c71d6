// SaveNotice: tells the player once, on screen, that the preferences store refuses changes (a
// read-only file, a full disk). The run goes on with the values it read; the card shows for a few
// seconds at the top of the screen, over every scene, and does not come back in that run.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace zen {
class SceneObject;
}

namespace zen::harness {

class SaveNotice final : public System {
public:
    static constexpr double kShowSeconds = 6.0; // real time

    [[nodiscard]] const char* name() const override { return "save-notice"; }
    void endOfFrame() override;

    // What the card says; the file and the reason go to the log.
    static constexpr const char* kMessage =
        "Your settings cannot be saved on this computer. Changes last until you quit.";

private:
    bool shown_ = false;
    double hideAt_ = 0.0;
    Ref<SceneObject> card_;
};

} // namespace zen::harness
