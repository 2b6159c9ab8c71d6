// How a 2D collider's surface behaves in a contact; Box2D mixes two materials (friction by the
// geometric mean, bounciness by the larger one).
#pragma once

namespace zen {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.f; // 0 keeps nothing of the impact speed, 1 all of it
};

} // namespace zen
