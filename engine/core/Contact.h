// What physics tells a behaviour about a contact or a trigger. Filled by engine/physics and
// engine/physics2d; declared here so a behaviour's hooks need no physics header.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace zen {

class Component;
class SceneObject;

struct ContactPoint {
    vec3 point{0.f};
    vec3 normal{0.f}; // from the other collider toward this one
    float separation = 0.f;
    float impulse = 0.f;
};

struct Collision {
    Ref<SceneObject> object; // the other object
    Ref<Component> collider; // the other collider
    Ref<Component> body;     // the other rigid body, empty for a static collider
    std::vector<ContactPoint> contacts;
    vec3 relativeVelocity{0.f};
    vec3 impulse{0.f};
};

struct Trigger {
    Ref<SceneObject> object;
    Ref<Component> collider;
};

struct ContactPoint2D {
    vec2 point{0.f};
    vec2 normal{0.f};
    float separation = 0.f;
    float normalImpulse = 0.f;
};

struct Collision2D {
    Ref<SceneObject> object;
    Ref<Component> collider;
    Ref<Component> body;
    std::vector<ContactPoint2D> contacts;
    vec2 relativeVelocity{0.f};
};

struct Trigger2D {
    Ref<SceneObject> object;
    Ref<Component> collider;
};

} // namespace zen
