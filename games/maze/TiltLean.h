// TiltLean: cards that lean with the phone. The result and intro cards drift a few units the way the
// device tips, so a still screen still answers the hand that holds it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace zen {
class RectTransform;
}

namespace games::maze {

class TiltLean : public zen::Behaviour {
public:
    std::vector<zen::Ref<zen::RectTransform>> cards;
    float reach = 12.f;    // canvas units at a full 1 g sideways
    float following = 6.f; // how quickly the lean follows the tilt, per second

    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    // Taken on the first update, after every first-frame call has placed the cards.
    std::vector<zen::vec2> rest_;
    zen::vec2 lean_{0.f};
};

} // namespace games::maze
