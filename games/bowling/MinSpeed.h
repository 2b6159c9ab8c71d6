// MinSpeed: keeps a rolling ball at walking-the-lane pace until it reaches the slow zone before
// the pins, so a weak throw still arrives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace zen {
class Rigidbody;
}

namespace games::bowling {

class MinSpeed : public zen::Behaviour {
public:
    float minSpeed = 8.f;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate() override;
    [[nodiscard]] bool on() const { return m_on; }

private:
    zen::Ref<zen::Rigidbody> m_rigidBody;
    bool m_on = true;
    int resetSub_ = 0, pitSub_ = 0;
};

} // namespace games::bowling
