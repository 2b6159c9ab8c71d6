// SafeAreaHandler fits its rect to the screen's safe area (the part no notch or rounded corner
// covers), and fits it again whenever the safe area or the orientation changes.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace shell {

enum class ScreenOrientation { AutoRotation, Portrait, Landscape };

class SafeAreaHandler : public zen::Behaviour {
public:
    zen::Ref<zen::RectTransform> rectTransform;
    zen::vec4 lastSafeArea{0.f}; // x, y, width, height in pixels
    ScreenOrientation lastOrientation = ScreenOrientation::AutoRotation;

    // The safe area in screen pixels; the platform host sets it. None: the whole screen is safe.
    static inline std::function<zen::vec4()> safeAreaSource;
    [[nodiscard]] static zen::vec2 screenSize();
    [[nodiscard]] static zen::vec4 safeArea();
    [[nodiscard]] static ScreenOrientation orientation();

    void onCreate() override;
    void onUpdate() override;

private:
    void apply();
};

} // namespace shell
