/*
 * Advances a slider in a routine started at each enable, pausing while the popup is open, and
 * finally hides its own object unless isGoingToGamePlay is set.
 */
#include "shell/Loading.h"

#include "engine/core/Log.h"

#include <string>

namespace shell {

void Loading::onEnable() {
    if (loadingSlider)
        loadingSlider->setValue(4.f, false);
    // Cleared here so that the popup can appear once in every run, not just in the first.
    popupShown_ = false;
    startRoutine(run());
}

zen::Routine Loading::run() {
    float v = 4.f;
    co_await zen::WaitForSecondsRealtime{0.0};
    while (loadingSlider && loadingSlider->value() < 16.f) {
        co_await zen::WaitForSecondsRealtime{0.05};
        // The slider may have gone during the wait, so it is tested again before use.
        if (!loadingSlider)
            co_return;
        const bool popupHidden = !popUp || !popUp->activeSelf();
        if (popupHidden) {
            // At the default 0.01 per 0.05 s step, the 12 units from 4 to 16 take about 60
            // seconds, not counting time spent in the popup.
            v += loadingSpeed;
            loadingSlider->setValue(v, false);
            if (percentText)
                percentText->text = std::to_string(static_cast<int>(v * 0.0625f * 100.f)) + "%";
        }
        // Steps of a float never land on 10 exactly: the popup shows once the value has reached it.
        if (showPopup && popUp && !popupShown_ && v >= 10.f && !popUp->activeSelf()) {
            popUp->setActive(true);
            popupShown_ = true;
            ZEN_LOG_INFO("loading", "After Attached Event");
        }
    }
    if (!isGoingToGamePlay) {
        object().setActive(false);
        if (loadingSlider)
            loadingSlider->setValue(4.f, false);
    }
}

void Loading::closePopup() {
    if (popUp)
        popUp->setActive(false);
    if (loadingSlider)
        loadingSlider->setValue(11.f, false);
}

void Loading::inspect(zen::Inspector& out) const {
    out.field("value", loadingSlider ? loadingSlider->value() : 0.f);
    out.field("popupShown", popupShown_);
}

} // namespace shell
