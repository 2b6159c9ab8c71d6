// ParticleSystem: camera-facing soft dots emitted along the object's forward within a cone, by rate
// and by timed bursts, with lifetime, speed, gravity, and colour and size over life. Simulated in
// the frame update with scaled time and drawn in the transparent pass.
#pragma once

#include "engine/core/Random.h"
#include "engine/render/DynamicRenderer.h"

#include <glm/vec2.hpp>

#include <vector>

namespace zen {

struct ParticleBurst {
    float time = 0.f; // seconds into each cycle
    int count = 10;
};

class ParticleSystem : public DynamicRenderer {
public:
    float duration = 5.f; // one cycle
    bool looping = true;
    bool playOnEnable = true;
    glm::vec2 lifetime{1.f, 1.5f}; // random between
    glm::vec2 speed{1.f, 2.f};
    glm::vec2 size{0.1f, 0.2f};
    glm::vec4 startColor{1.f};
    glm::vec4 endColor{1.f, 1.f, 1.f, 0.f}; // colour over life: start to end
    float endSizeScale = 1.f;               // size over life: start times 1 to this
    float rateOverTime = 10.f;              // particles per second
    std::vector<ParticleBurst> bursts;
    glm::vec3 gravity{0.f, -9.81f, 0.f};
    float gravityModifier = 0.f;
    float coneAngle = 25.f;  // degrees from forward; 180 emits in every direction
    float shapeRadius = 0.f; // emitted from a disc of this radius
    bool worldSpace = true;  // false: particles move with the object
    int maxParticles = 1000;

    void play();
    void stop(bool clearParticles = false);
    void emit(int count);
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
    // Advances by `dt` seconds; onUpdate calls it with the frame's scaled delta time.
    void simulate(float dt);
    void reseed(uint64_t seed) { random_.reseed(seed); }

    void build(const CameraBasis& camera, Mesh& out) const override;
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    std::string typeName() const override { return "ParticleSystem"; }
    void inspect(Inspector& out) const override;

private:
    struct Particle {
        glm::vec3 position, velocity; // world or local, as worldSpace says
        float age, lifetime, size;
    };
    void spawn();

    std::vector<Particle> particles_;
    RandomStream random_{Random::derive("particles")};
    float cycleTime_ = 0.f;
    float rateCarry_ = 0.f;
    bool playing_ = false;
};

// A soft round dot (white, alpha falling to the rim), the particles' default look.
[[nodiscard]] std::shared_ptr<Texture> softDotTexture();

} // namespace zen
