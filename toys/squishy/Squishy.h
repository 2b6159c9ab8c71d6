// Squishy: what every squishy body answers to a finger: a press at a world point, pushing the body's
// parts near it away, falling off with the square of the distance.
#pragma once

#include "engine/core/Engine.h"

namespace toys::squishy {

class Squishy : public zen::Behaviour {
public:
    virtual void press(zen::vec3 worldPoint, float pressure) = 0;
};

// The squishy body a collider's object belongs to: its own or its nearest parent's.
[[nodiscard]] Squishy* squishyOf(zen::SceneObject& object);

// The push every body part gets: pressure / (4 d^2 + 1) along the way from the point to the part,
// d measured in the body's local units; none for a part exactly at the point.
[[nodiscard]] zen::vec3 pushAway(zen::vec3 part, zen::vec3 point, float pressure);

} // namespace toys::squishy
