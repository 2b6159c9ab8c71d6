#include "toys/tactile/BalloonFloat.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace toys::tactile {

using namespace zen;

void BalloonFloat::onCreate() {
    // The copy keeps the colour it was released in, whatever the shared material turns to next.
    for (MeshRenderer* r : object().getAllInChildren<MeshRenderer>(true))
        if (r->material)
            r->uniqueMaterial();
    start_ = transform().position();
    phase_ = Random::range(0.f, 2.f * kPi);
}

void BalloonFloat::onUpdate() {
    const float dt = Time::deltaTime();
    age_ += dt;
    if (age_ > maxLifetime) {
        object().destroy();
        return;
    }
    // Eases into its climb over the first moments, as a balloon let go does.
    constexpr float kEaseIn = 1.2f;
    const float under = std::min(1.f, age_ / kEaseIn);
    const float climbed =
        age_ < kEaseIn ? 0.5f * riseSpeed * age_ * age_ / kEaseIn : riseSpeed * (age_ - 0.5f * kEaseIn);
    const float sway = swayWidth * under * std::sin(age_ * swayRate + phase_);
    transform().setPosition(start_ + vec3(sway + drift * age_, climbed, 0.f));
    transform().setLocalEulerAngles({0.f, 0.f, -7.f * under * std::cos(age_ * swayRate + phase_)});
    const Camera* cam = Camera::main();
    if (!cam)
        return;
    const vec3 lowest = transform().position() - vec3(0.f, hangBelow, 0.f);
    if (cam->worldToViewportPoint(lowest).y > 1.05f)
        object().destroy();
}

} // namespace toys::tactile
