// DeactivateSelf hides its object `wait` seconds after each enable; DontDestroy keeps its object
// across scene changes.
#pragma once

#include "engine/core/Engine.h"

namespace shell {

class DeactivateSelf : public zen::Behaviour {
public:
    float wait = 1.f;
    void onEnable() override { startRoutine(hideLater()); }

private:
    zen::Routine hideLater() {
        co_await zen::WaitForSeconds{wait};
        object().setActive(false);
    }
};

class DontDestroy : public zen::Behaviour {
public:
    void onStart() override { object().dontDestroyOnLoad(); }
};

} // namespace shell
