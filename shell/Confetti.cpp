/*
 * Creates and plays confetti. addConfetti spawns a root with one particle system per colour and
 * returns a Confetti holding references to them. play() then branches on the root: an inactive one
 * is shown, which starts a rain, while with an active one each system is played, as for a burst.
 * hide() ends a rain by deactivating the root.
 */
#include "shell/Confetti.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/UiStyle.h"
#include "shell/Comfort.h"
#include "shell/LoadSceneSplash.h"

#include <string>

namespace shell {

using namespace zen;

bool Confetti::play() const {
    // A celebration is what calm mode leaves out, and flying paper is what reduced motion does.
    if (LoadSceneSplash::LowEndDevices || Comfort::calm() || Comfort::reducedMotion())
        return false;
    // allow() records a flash when it agrees, so it comes after the refusals above; asked first, a
    // celebration that is not shown would use up the gap.
    if (gate && !gate->allow())
        return false;
    if (root && !root->activeSelf()) { // a rain plays by being shown
        root->setActive(true);
        return true;
    }
    bool any = false;
    for (const auto& s : systems)
        if (s) {
            s->play();
            any = true;
        }
    return any;
}

void Confetti::hide() const {
    if (root)
        root->setActive(false);
}

namespace {

void burst(ParticleSystem& ps, vec4 colour, uint32_t seed) {
    makeBurst(ps, {.count = 22,
                   .duration = 1.5f,
                   .coneAngle = 35.f,
                   .shapeRadius = 1.2f,
                   .speed = vec2(5.f, 8.f),
                   .lifetime = vec2(0.9f, 1.4f),
                   .size = vec2(0.14f, 0.24f),
                   .gravityModifier = 0.9f,
                   .startColor = colour,
                   .endColor = vec4(vec3(colour), 0.f),
                   .maxParticles = 48,
                   .playOnEnable = false});
    // The caller passes a different fixed seed for each colour, so the three systems do not share
    // one random sequence.
    ps.reseed(seed);
}

// The cap leaves headroom: 26 a second living at most 2.8 seconds is about 73, and one burst of 18
// makes 91, under 120.
void rain(ParticleSystem& ps, vec4 colour) {
    ps.looping = true;
    ps.rateOverTime = 26.f;
    ps.bursts = {{0.f, 18}};
    ps.shapeRadius = 2.8f;
    ps.coneAngle = 25.f;
    ps.speed = {2.2f, 3.8f};
    ps.lifetime = {2.f, 2.8f};
    ps.size = {0.07f, 0.14f};
    ps.gravityModifier = 0.4f;
    ps.startColor = colour;
    ps.endColor = vec4(vec3(colour), 0.6f);
    ps.maxParticles = 120;
}

} // namespace

Confetti addConfetti(Scene& scene, vec3 at, ConfettiStyle style, const char* name) {
    namespace pal = ui::palette;
    Confetti c;
    SceneObject& root = scene.spawn(name);
    c.root = Ref<SceneObject>(root);
    root.transform().setPosition(at);
    if (style == ConfettiStyle::Burst) {
        root.transform().setEulerAngles(vec3(-90.f, 0.f, 0.f)); // emit upwards
        const vec4 colours[] = {pal::kPink, pal::kButter, pal::kSky};
        for (size_t i = 0; i < std::size(colours); ++i) {
            ParticleSystem& ps = root.spawnChild("Burst" + std::to_string(i)).add<ParticleSystem>();
            burst(ps, colours[i], 0xC0FE77u + static_cast<uint32_t>(i));
            c.systems.emplace_back(ps);
        }
        return c;
    }
    root.transform().setEulerAngles(vec3(90.f, 0.f, 0.f)); // forward points down
    const vec4 colours[] = {pal::kPink, pal::kButter, pal::kMint, pal::kSky, pal::kLavender};
    for (size_t i = 0; i < std::size(colours); ++i) {
        ParticleSystem& ps = root.spawnChild("Confetti" + std::to_string(i)).add<ParticleSystem>();
        rain(ps, colours[i]);
        c.systems.emplace_back(ps);
    }
    // A rain has to start out hidden: play() starts it by activating the root, and an active root
    // would be handled like a burst's.
    root.setActive(false);
    return c;
}

} // namespace shell
