// StoneSoundHandler: on the water's trigger zone. A stone (tagged "NoSound") that enters the water
// plays the stone drop's splash.
#pragma once

#include "engine/core/Engine.h"
#include "toys/desk/StoneInstantiates.h"

namespace toys::desk {

class StoneSoundHandler : public zen::Behaviour {
public:
    zen::Ref<StoneInstantiates> SI;

    void onTriggerEnter(const zen::Trigger& trigger) override;
};

} // namespace toys::desk
