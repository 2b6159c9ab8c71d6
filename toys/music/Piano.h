// Piano: the keyboard toy. Every finger down strikes the key under it (held, a key repeats as it
// comes out of its rest); each strike throws a small burst of light from where it was struck.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "shell/kit/PressFeedback.h"

#include <cstdint>
#include <string>

namespace toys::music {

class Piano : public zen::Behaviour {
public:
    zen::Ref<zen::Camera> cam;
    uint32_t mask = 0;
    std::string Particles; // strike effect template

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    kit::PressFeedback feedback_;
    int strikes_ = 0;
};

} // namespace toys::music
