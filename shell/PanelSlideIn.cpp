/*
 * Slides a panel into place as it opens. Enabling drops the rect below its resting place and
 * tweens it back up; disabling kills the tween and puts the rect back at rest.
 */
#include "shell/PanelSlideIn.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "shell/Comfort.h"

namespace shell {

void PanelSlideIn::onEnable() {
    zen::RectTransform* rt = object().get<zen::RectTransform>();
    if (!rt)
        return;
    // The rest is read on the first enable only, so later slides all end at the same place.
    if (!restKnown_) {
        rest_ = rt->anchoredPosition;
        restKnown_ = true;
    }
    // Reduced motion: a short nudge rather than a slide.
    const float travel = Comfort::reducedMotion() ? distance * 0.25f : distance;
    // With the default distance of 40 the slide starts 40 units low, or 10 under reduced motion.
    rt->anchoredPosition = rest_ - zen::vec2(0.f, travel);
    const zen::Ref<zen::RectTransform> r(*rt);
    slide_ = zen::Tween::to<zen::vec2>([r] { return r ? r->anchoredPosition : zen::vec2(0.f); },
                                       [r](zen::vec2 v) {
                                           if (r)
                                               r->anchoredPosition = v;
                                       },
                                       rest_, duration)
                 .ease(zen::Ease::OutCubic)
                 .realTime()
                 .target(*this);
}

void PanelSlideIn::onDisable() {
    slide_.kill();
    if (zen::RectTransform* rt = object().get<zen::RectTransform>(); rt && restKnown_)
        rt->anchoredPosition = rest_; // a panel closed mid-slide opens from its place next time
}

} // namespace shell
