/*
 * Each frame clamps x and y of the carrier, or of its own object when there is none, and silences
 * the screw sound if that clamp moved it; depth is limited only while ScrewRotator is false.
 */
#include "toys/workshop/ScrewDriver.h"

#include "engine/core/SceneObject.h"
#include "toys/workshop/ScrewTighter.h"

#include <algorithm>

namespace toys::workshop {

using namespace zen;

void ScrewDriver::onUpdate() {
    Transform& t = carrier ? carrier->transform() : transform();
    vec3 p = t.position();
    const vec3 before = p;
    p.x = std::clamp(p.x, kMinX, kMaxX);
    p.y = std::clamp(p.y, kMinY, kMaxY);
    if (p != before && ST)
        ST->setScrewSound(false);
    if (!ScrewRotator) {
        // With the default limits both checks together end at -0.49: a z of 0 becomes -0.6 and
        // then -0.49, and a z of -1 goes straight to -0.49.
        if (p.z >= Pos)
            p.z = Pos;
        if (p.z <= Pos2)
            p.z = Pos2;
    }
    if (p != t.position())
        t.setPosition(p);
}

void ScrewDriver::inspect(Inspector& out) const {
    out.field("ScrewRotator", ScrewRotator);
    out.field("Pos", Pos);
    out.field("Pos2", Pos2);
}

} // namespace toys::workshop
