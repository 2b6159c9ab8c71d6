/*
 * Maps the supplied rate linearly onto the disc's opacity; with the defaults, a rate of 25 gives
 * half of maxAlpha, 0.275.
 */
#include "toys/tactile/SpinnerBlur.h"

namespace toys::tactile {

using namespace zen;

void SpinnerBlur::onUpdate() {
    if (!disc || !rate)
        return;
    const float span = fullRate - startRate;
    const float alpha = maxAlpha * clamp01(span > 0.f ? (rate() - startRate) / span : 1.f);
    disc->uniqueMaterial().color.a = alpha;
    disc->setEnabled(alpha > 0.01f);
}

} // namespace toys::tactile
