/*
 * Steps the pointer towards fullAngle or restAngle at a capped speed; with the defaults, 60 to -60
 * at 260 degrees per second takes about 0.46 s.
 */
#include "toys/tactile/BalloonGauge.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace toys::tactile {

void BalloonGauge::onUpdate() {
    // Read at the first update, so a restAngle set after the component was added still counts.
    if (!placed_) {
        angle_ = restAngle;
        placed_ = true;
    }
    const bool filling = animator && animator->GetBool("needle");
    const float target = filling ? fullAngle : restAngle;
    angle_ = zen::moveTowards(angle_, target, (filling ? riseSpeed : fallSpeed) * zen::Time::deltaTime());
    if (pointer)
        pointer->transform().setLocalEulerAngles({0.f, 0.f, angle_});
}

} // namespace toys::tactile
