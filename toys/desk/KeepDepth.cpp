/*
 * Each late update sets the piece's z scale to the inverse of its parent's, cancelling the
 * parent's stretch after that frame's updates have changed it.
 */
#include "toys/desk/KeepDepth.h"

#include "engine/core/SceneObject.h"

#include <cmath>

namespace toys::desk {

using namespace zen;

void KeepDepth::follow() {
    const Transform* parent = transform().parent();
    if (!parent)
        return;
    const float length = parent->localScale().z;
    if (std::abs(length) < 1e-4f)
        return;
    vec3 s = transform().localScale();
    // A parent length of 3.6 gives about 0.278, and the product is 1. Lengths near zero returned
    // above, before this division.
    s.z = 1.f / length;
    transform().setLocalScale(s);
    if (atFarEnd) {
        vec3 p = transform().localPosition();
        p.z = 1.f;
        transform().setLocalPosition(p);
    }
}

} // namespace toys::desk
