// Ray: an origin and a unit direction; cameras make them from screen points, physics casts them.
#pragma once

#include "engine/core/Math.h"

namespace zen {

struct Ray {
    vec3 origin{0.f};
    vec3 direction{0.f, 0.f, 1.f};
    [[nodiscard]] vec3 getPoint(float distance) const { return origin + direction * distance; }
};

} // namespace zen
