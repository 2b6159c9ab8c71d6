// AudioListener: the ears. Put one on the camera so 3D sounds pan and fade around it; the static
// master volume scales every sound of the app (0 silences all, plays are still recorded).
#pragma once

#include "engine/core/Component.h"

namespace zen {

class AudioListener : public Component {
public:
    [[nodiscard]] static float volume();
    static void setVolume(float volume); // clamped to 0..1

    // The first listener enabled and still live, or null: then the ears sit at the origin.
    [[nodiscard]] static AudioListener* active();

    [[nodiscard]] std::string typeName() const override { return "AudioListener"; }
    void onEnable() override;
    void onDisable() override;
};

} // namespace zen
