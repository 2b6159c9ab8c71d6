// DrumSet: every new press hits what lies under it, a drum on one ray and a cymbal on another, so
// a press over both sounds both; a held finger does not repeat. Each hit throws its burst, which
// goes again after its lifetime.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

#include <cstdint>
#include <string>

namespace toys::music {

class DrumSet : public zen::Behaviour {
public:
    zen::Ref<zen::Camera> cam;
    uint32_t mask = 0;  // drums
    uint32_t mask2 = 0; // cymbals
    std::string m1, m2; // strike effect templates of drums and cymbals

    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void hit(zen::vec2 screen);
    bool hitOn(zen::vec2 screen, uint32_t layers, const std::string& effect);
    int hits_ = 0;
};

} // namespace toys::music
