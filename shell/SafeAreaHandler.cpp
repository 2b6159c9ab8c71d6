/*
 * Expresses the safe area as anchors, so the rect follows it at any screen size. onCreate applies
 * it once, and onUpdate compares each frame with the last applied state.
 */
#include "shell/SafeAreaHandler.h"

#include "engine/ui/UiSystem.h"

namespace shell {

zen::vec2 SafeAreaHandler::screenSize() {
    const zen::UiSystem* ui = zen::UiSystem::current();
    return ui ? ui->screenSize() : zen::vec2(720.f, 1280.f);
}

zen::vec4 SafeAreaHandler::safeArea() {
    if (safeAreaSource)
        return safeAreaSource();
    const zen::vec2 s = screenSize();
    return {0.f, 0.f, s.x, s.y};
}

ScreenOrientation SafeAreaHandler::orientation() {
    const zen::vec2 s = screenSize();
    // A square screen counts as portrait.
    return s.x > s.y ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

void SafeAreaHandler::onCreate() {
    rectTransform = object().get<zen::RectTransform>();
    apply();
}

void SafeAreaHandler::onUpdate() {
    if (safeArea() != lastSafeArea || orientation() != lastOrientation)
        apply();
}

void SafeAreaHandler::apply() {
    const zen::vec4 safe = safeArea();
    const zen::vec2 screen = screenSize();
    if (rectTransform && screen.x > 0.f && screen.y > 0.f) {
        // On a 720 by 1280 screen, a safe area at y 80 with height 1200 gives anchors from 0.0625
        // to 1 vertically.
        rectTransform->anchorMin = zen::vec2(safe.x / screen.x, safe.y / screen.y);
        rectTransform->anchorMax = zen::vec2((safe.x + safe.z) / screen.x, (safe.y + safe.w) / screen.y);
    }
    // Stored even when no anchors were set, so onUpdate does not call apply again every frame.
    lastSafeArea = safe;
    lastOrientation = orientation();
}

} // namespace shell
