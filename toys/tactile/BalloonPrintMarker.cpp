/*
 * Each frame moves its own ring onto the button of the wall's current texture set, 8 units lower.
 */
#include "toys/tactile/BalloonPrintMarker.h"

namespace toys::tactile {

void BalloonPrintMarker::onUpdate() {
    zen::RectTransform* ring = object().get<zen::RectTransform>();
    if (!wall || !ring)
        return;
    const int set = wall->textureSet();
    // Set 0 means none has been applied yet; the ring then stays where it is.
    if (set < 1 || static_cast<size_t>(set) > prints.size() || !prints[size_t(set - 1)])
        return;
    const zen::RectTransform& button = *prints[size_t(set - 1)];
    ring->anchorMin = button.anchorMin;
    ring->anchorMax = button.anchorMax;
    ring->pivot = button.pivot;
    ring->anchoredPosition = button.anchoredPosition - zen::vec2(0.f, 8.f);
}

} // namespace toys::tactile
