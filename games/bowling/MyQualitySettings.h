// MyQualitySettings: the lane's effects follow the graphics level: none at the low level, fog
// and bloom at the high one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class PostEffects;
}

namespace games::bowling {

class MyQualitySettings : public zen::Behaviour {
public:
    bool highqualityFog = true;

    void onCreate() override;
    void onUpdate() override;
    // The level the effects answer to: the device's, unless the renderer is pinned to its low look.
    [[nodiscard]] static int effectiveLevel();

private:
    zen::Ref<zen::PostEffects> m_fastBloomComponent;
};

// SetFramerate: the lane asks for a steady frame rate on its first frame.
class SetFramerate : public zen::Behaviour {
public:
    int framerate = 60;
    void onStart() override;
};

} // namespace games::bowling
