// WaterSurface: the water's feel, on its trigger zone: a body that enters throws up spray where it
// broke the surface and is slowed while it sinks; it gets its air drag back when it leaves.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace toys::desk {

class WaterSurface : public zen::Behaviour {
public:
    float surfaceY = 0.f;
    zen::Ref<zen::ParticleSystem> spray; // moved to each entry point and fired there
    int sprayCount = 22;
    float drag = 3.5f, angularDrag = 2.5f;       // in the water
    float airDrag = 0.f, airAngularDrag = 0.05f; // out of it

    void onTriggerEnter(const zen::Trigger& trigger) override;
    void onTriggerExit(const zen::Trigger& trigger) override;
};

} // namespace toys::desk
