// PinSetter: the machinery over the pin deck. The deck plate comes down when the pins are set and
// the sweep bar clears the deck; each is an animator whose default state is the one it plays.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Animator;
}

namespace games::bowling {

class PinSetter : public zen::Behaviour {
public:
    zen::Ref<zen::Animator> assembly;
    zen::Ref<zen::Animator> sweeper;

    void onEnable() override;
    void onDisable() override;

    void onSetPins(bool pinsUp);
    void onSweepPins();

private:
    static void playFromStart(const zen::Ref<zen::Animator>& player);
    int setSub_ = 0, sweepSub_ = 0;
};

} // namespace games::bowling
