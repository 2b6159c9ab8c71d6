/*
 * Builds three one-shot particle systems, one per colour, under a shared root and hands back
 * references to them, so that play can fire them together later.
 */
#include "toys/tactile/PopItConfetti.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiStyle.h"
#include "shell/LoadSceneSplash.h"

namespace toys::tactile {

using namespace zen;

// Also returns false when no burst is set, so a default-constructed PopItConfetti is harmless to
// play.
bool PopItConfetti::play() const {
    if (shell::LoadSceneSplash::LowEndDevices)
        return false;
    bool any = false;
    for (const auto& b : bursts)
        if (b) {
            b->play();
            any = true;
        }
    return any;
}

PopItConfetti addConfetti(Scene& scene, vec3 at) {
    PopItConfetti c;
    SceneObject& root = scene.spawn("Confetti");
    root.transform().setPosition(at);
    root.transform().setEulerAngles(vec3(-90.f, 0.f, 0.f)); // emit upwards
    const vec4 colors[] = {ui::palette::kPink, ui::palette::kButter, ui::palette::kSky};
    for (size_t i = 0; i < c.bursts.size(); ++i) {
        SceneObject& o = root.spawnChild("Burst" + std::to_string(i));
        ParticleSystem& ps = o.add<ParticleSystem>();
        ps.looping = false;
        ps.playOnEnable = false;
        ps.duration = 1.5f;
        // With no continuous rate, the particles come from the single burst of 22 at time zero, 66
        // across the three systems.
        ps.rateOverTime = 0.f;
        ps.bursts = {{0.f, 22}};
        ps.lifetime = vec2(0.9f, 1.4f);
        ps.speed = vec2(5.f, 8.f);
        ps.size = vec2(0.14f, 0.24f);
        ps.coneAngle = 35.f;
        ps.gravityModifier = 0.9f;
        ps.shapeRadius = 1.2f;
        ps.startColor = colors[i];
        // The end colour keeps the same red, green and blue with zero alpha, so particles fade out
        // without changing hue.
        ps.endColor = vec4(vec3(colors[i]), 0.f);
        ps.maxParticles = 48;
        // A different seed for each system keeps the three colours from flying along identical
        // paths.
        ps.reseed(0xC0FE77u + i);
        c.bursts[i] = ps;
    }
    return c;
}

} // namespace toys::tactile
