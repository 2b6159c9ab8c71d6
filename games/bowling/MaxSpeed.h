// MaxSpeed: a thrown ball never rolls faster than a strong bowler can send it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Rigidbody;
}

namespace games::bowling {

class MaxSpeed : public zen::Behaviour {
public:
    float maxSpeed = 11.f;

    void onCreate() override;
    void onFixedUpdate() override;

private:
    zen::Ref<zen::Rigidbody> m_rigidBody;
};

} // namespace games::bowling
