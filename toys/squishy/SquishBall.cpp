/*
 * While the pointer is held on a ball, each frame rebuilds every ball's blend weight: all are
 * cleared, the held one is flagged and set, and the rest follow a shared clock. The clock and the
 * play latch last from frame to frame until resetBalls, which runs on release or a focus change.
 * Colour is separate, and is copied from picker on every update, held or not.
 */
#include "toys/squishy/SquishBall.h"

#include "engine/core/Inspect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Haptics.h"
#include "shell/PointerPick.h"
#include "toys/squishy/squishballscale.h"

#include <algorithm>

namespace toys::squishy {

using namespace zen;

void SquishBall::onStart() {
    Haptics::current().initialise();
    if (!cam)
        cam = Camera::main();
    RenderSettings::current().shadowDistance = 10.f;
}

void SquishBall::setWeight(size_t ball, float weight) {
    // The renderer takes a fraction, so the held ball's 5 becomes 5 / 10 = 0.5.
    if (skr[ball])
        skr[ball]->setBlendWeight(0, weight / kFullWeight);
}

void SquishBall::clearBalls() {
    for (size_t b = 0; b < skr.size(); ++b) {
        if (!skr[b])
            continue;
        if (auto* flag = skr[b]->object().get<squishballscale>())
            flag->doscale = false;
        setWeight(b, 0.f);
    }
}

void SquishBall::resetBalls() {
    clearBalls();
    timeElapsed = 0.f;
    valueToLerp = 0.f;
    play = false;
}

void SquishBall::onUpdate() {
    if (picker) {
        const vec4 c = picker();
        if (Mat)
            Mat->color = c;
        for (Image* i : {Knob.get(), buttonselector.get()})
            if (i)
                i->color = c;
    }
    if (Input::getMouseButton(0) && cam && !Input::isPointerOverUI(0)) {
        if (const auto hit = shell::pick(*cam, Input::mousePosition(), 100.f, mask); hit && hit->object) {
            // Clearing on each held frame lets the finger slide to another ball: the flag moves
            // with it, the clock runs on, and the ball left behind joins the others at their
            // current weight.
            clearBalls();
            for (size_t b = 0; b < skr.size(); ++b)
                if (skr[b] && &skr[b]->object() == hit->object.get()) {
                    setWeight(b, 5.f);
                    if (auto* flag = skr[b]->object().get<squishballscale>())
                        flag->doscale = true;
                }
            // The clock moves before the blend, so the swell reaches endValue when lerpDuration is up
            // (read the other way round it stops one frame short of it and holds there).
            if (timeElapsed < lerpDuration) {
                timeElapsed += Time::deltaTime();
                // With the defaults, 1.5 s gives 0 + 0.5 * 10 = 5; the clamp stops a long last
                // frame from passing endValue.
                valueToLerp =
                    startValue + std::clamp(timeElapsed / lerpDuration, 0.f, 1.f) * (endValue - startValue);
            }
            for (size_t b = 0; b < skr.size(); ++b) {
                const auto* flag = skr[b] ? skr[b]->object().get<squishballscale>() : nullptr;
                // The flag alone marks the held ball, so every ball needs a squishballscale to
                // keep its own weight here.
                if (skr[b] && !(flag && flag->doscale))
                    setWeight(b, valueToLerp);
            }
            // Latched, so sound and haptic come once per press and not on each held frame.
            if (!play) {
                if (As)
                    As->play();
                shell::hapticPop();
                play = true;
            }
        }
    }
    // Outside the pick, so a release off the balls or over the UI resets them too.
    if (Input::getMouseButtonUp(0))
        resetBalls();
}

// The argument is ignored: gaining focus resets as well as losing it.
void SquishBall::onApplicationFocus(bool) {
    resetBalls();
}

void SquishBall::inspect(Inspector& out) const {
    out.field("timeElapsed", timeElapsed);
    out.field("valueToLerp", valueToLerp);
    out.field("play", play);
    InspectArray weights;
    for (const Ref<MeshRenderer>& r : skr)
        weights.emplace_back(r ? r->blendWeight(0) * kFullWeight : 0.f);
    out.field("weights", weights);
}

} // namespace toys::squishy
