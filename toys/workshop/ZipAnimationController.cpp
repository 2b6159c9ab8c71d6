/*
 * Turns the tab's height into zipper motion each frame: the local y is clamped, matched to a band,
 * and that band's speed factor sets the time scrubbed into both halves' animators. Reaching the
 * last usable band ends the frame early by counting an unzip and asking for a scene reload. The
 * count is static, so it outlives the reload, and onStart puts the carried total back on the
 * label.
 */
#include "toys/workshop/ZipAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/interact/DragRigidbody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Label.h"
#include "shell/UIHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace toys::workshop {

using namespace zen;

const char* ZipAnimationController::bandName(int band) {
    static const char* const names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "1",
                                        "2", "3", "4", "4", "5", "6", "7", "8", "9", "10"};
    return band >= 0 && band < kBands ? names[band] : "";
}

int ZipAnimationController::bandOf(float a) const {
    // Capping at kBands as well as both array sizes keeps the result a valid index for
    // changedValues and bandName.
    const size_t n = std::min({zipperValues.size(), changedValues.size(), static_cast<size_t>(kBands)});
    // The first match wins, so thresholds must descend. The test is strict: a depth equal to a
    // threshold falls into the next band.
    for (size_t i = 0; i < n; ++i)
        if (a > zipperValues[i])
            return static_cast<int>(i);
    return -1;
}

void ZipAnimationController::showCount() {
    if (Counter)
        Counter->text = std::to_string(count);
}

void ZipAnimationController::onStart() {
    showCount();
    if (zipperValues.size() != changedValues.size() && !warnedLengths_) {
        ZEN_LOG_WARN("workshop", "zipper: %zu band thresholds but %zu speed factors; using the first %zu",
                     zipperValues.size(), changedValues.size(),
                     std::min(zipperValues.size(), changedValues.size()));
        warnedLengths_ = true;
    }
}

void ZipAnimationController::onUpdate() {
    if (!Zip || reloading_)
        return;
    Transform& tab = Zip->transform();
    vec3 local = tab.localPosition();
    if (local.y > kTop || local.y < kBottom) {
        local.y = std::clamp(local.y, kBottom, kTop);
        tab.setLocalPosition(local);
    }
    yPos = std::fabs(local.y);
    // The clamp keeps y negative, so this equals the tab's local y, the sign the thresholds use.
    const float a = -yPos;

    // The last band both arrays have is the bottom one (the 21st when both are full).
    const int bottom =
        static_cast<int>(std::min({zipperValues.size(), changedValues.size(), static_cast<size_t>(kBands)})) -
        1;
    const int band = bandOf(a);
    // With no band, the previous speed factor stays in force; empty arrays give bottom = -1, which
    // this test keeps from counting as an unzip.
    if (band >= 0) {
        changedValue = changedValues[static_cast<size_t>(band)];
        if (band != band_)
            ZEN_LOG_DEBUG("workshop", "zipper band %s", band == bottom ? "10" : bandName(band));
        band_ = band;
        if (band == bottom) {
            ++count;
            showCount();
            reloading_ = true; // the reload happens at the end of this frame: count it once
            shell::UIHandler::ReloadCurrentScene();
            return;
        }
    }

    if (drag && !drag->enabled()) {
        if (zip)
            zip->setIsKinematic(true);
        return;
    }
    if (zip)
        zip->setIsKinematic(false);

    float smooth = SmoothFactor;
    // Written as a negation so that NaN is caught too, before the division below.
    if (!(smooth > 0.f) || !std::isfinite(smooth)) {
        if (!warnedSmooth_)
            ZEN_LOG_WARN("workshop", "zipper: SmoothFactor %g is not above 0; using 1", double(SmoothFactor));
        warnedSmooth_ = true;
        smooth = 1.f;
    }
    // With factor and SmoothFactor both 0.45, a tab at y = -5 gives time 5.
    Zipper = yPos * changedValue / smooth;
    for (const Ref<Animator>& half : {ZipperLeft, ZipperRight})
        if (half)
            half->setTime(kState, Zipper);

    // The threshold rises one step per frame and is never lowered here, so a fast pull keeps this
    // branch running for several frames, while pushing the tab back up lands in the stop branch.
    if (yPos > changeAbleValue) {
        changeAbleValue += kRestartStep;
        // Played on from the scrubbed time, so the halves move on with the tab.
        for (const Ref<Animator>& half : {ZipperLeft, ZipperRight})
            if (half && !half->isPlaying())
                half->resume();
        // Only a pull sounds: the first frame's catch-up from the rest height is silent.
        if (ZipSound && !ZipSound->isPlaying() && drag && drag->fingerHeld())
            ZipSound->play();
    } else {
        for (const Ref<Animator>& half : {ZipperLeft, ZipperRight})
            if (half)
                half->stop();
    }
}

void ZipAnimationController::inspect(Inspector& out) const {
    out.field("yPos", yPos);
    out.field("Zipper", Zipper);
    out.field("changedValue", changedValue);
    out.field("changeAbleValue", changeAbleValue);
    out.field("count", count);
}

} // namespace toys::workshop
